#pragma once

// Dialogs awaited by coroutines, without nested event loops: the dialog is shown with open()
// and the caller resumes when it finishes. A dialog destroyed before it finishes (its screen
// was closed) counts as rejected. The dialog is deleted once it has finished.

#include "core/completion.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <any>
#include <optional>

// A dialog that finishes with a value: its buttons call acceptWith(value) or reject().
class ValueDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

    void acceptWith(std::any value);
    const std::any &value() const { return m_value; }

private:
    std::any m_value;
};

namespace Dialogs
{

// Shows the dialog window-modal and resumes with its result code (QDialog::Accepted or
// QDialog::Rejected).
QCoro::Task<int> open(QDialog *dialog);

// Shows the dialog and resumes with the value it accepted with, or empty when it was rejected,
// destroyed, or accepted with a value of another type.
QCoro::Task<std::optional<std::any>> askAny(ValueDialog *dialog);

template <class T> QCoro::Task<std::optional<T>> ask(ValueDialog *dialog)
{
    const std::optional<std::any> answer = co_await askAny(dialog);
    if (!answer)
        co_return std::nullopt;
    if (const T *value = std::any_cast<T>(&*answer))
        co_return *value;
    co_return std::nullopt;
}

} // namespace Dialogs
