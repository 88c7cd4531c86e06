/*
 * Turns a dialog's finished or destroyed signal into Completion values that coroutines can await.
 * watchDialog wires both signals and opens the dialog; open() awaits the result code, and askAny()
 * awaits the accepted value. Completion ignores every call after the first, so the destroyed()
 * that follows deleteLater() after finished() changes nothing.
 */
#include "core/dialogs.h"

#include <QPointer>

void ValueDialog::acceptWith(std::any value)
{
    m_value = std::move(value);
    accept();
}

namespace Dialogs
{

namespace
{

// Shows the dialog and completes with its result code, or Rejected when it is destroyed
// before finishing. The dialog is deleted after it finished.
Completion<int> watchDialog(QDialog *dialog, Completion<std::any> *accepted = nullptr)
{
    Completion<int> done;
    if (!dialog) {
        done.complete(QDialog::Rejected);
        return done;
    }
    auto *valueDialog = qobject_cast<ValueDialog *>(dialog);
    // A copy of the caller's Completion; copies share one state, so completing it inside the
    // lambdas completes the one askAny awaits.
    std::optional<Completion<std::any>> value;
    if (accepted)
        value = *accepted;
    QObject::connect(
        dialog, &QDialog::finished, dialog, [dialog, valueDialog, done, value](int code) {
            if (value)
                value->complete(code == QDialog::Accepted && valueDialog
                        ? std::optional<std::any>(valueDialog->value())
                        : std::nullopt);
            done.complete(code);
            dialog->deleteLater();
        });
    // No context object, so this still runs while the dialog is being destroyed; it uses only its
    // captured copies, never the dialog.
    QObject::connect(dialog, &QObject::destroyed, [done, value] {
        if (value)
            value->complete(std::nullopt);
        done.complete(QDialog::Rejected);
    });
    dialog->open();
    return done;
}

} // namespace

QCoro::Task<int> open(QDialog *dialog)
{
    const Completion<int> done = watchDialog(dialog);
    const std::optional<int> code = co_await done;
    co_return code.value_or(QDialog::Rejected);
}

QCoro::Task<std::optional<std::any>> askAny(ValueDialog *dialog)
{
    Completion<std::any> value;
    watchDialog(dialog, &value);
    // watchDialog returns early on a null dialog without touching the value, so it is completed
    // here; otherwise the co_await would never resume.
    if (!dialog)
        value.complete(std::nullopt);
    co_return co_await value;
}

} // namespace Dialogs
