#pragma once

// The stack of screens shown in the main window. Screens are pushed on top of each other and
// the user goes back with the screen's back arrow, Escape or Alt+Left; a screen may refuse to
// be left (the sale screen asks first). Removed screens are deleted later, so a coroutine of a
// removed screen that resumes can still test isShown(this) or its QPointer before touching
// anything.

#include "core/completion.h"

#include <QCoro/QCoroTask>
#include <QDebug>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <any>
#include <optional>

class QStackedWidget;
class Navigator;

// One full-window page of the application.
class Screen : public QWidget
{
    Q_OBJECT
public:
    explicit Screen(QWidget *parent = nullptr);

    // Asked before a back request leaves this screen; answering false keeps it shown. The
    // screen may be removed while it asks: after each wait, check a QPointer to itself.
    virtual QCoro::Task<bool> confirmBack();

    // The navigator that shows this screen, null before it is pushed.
    Navigator *navigator() const { return m_navigator; }

protected:
    // Leaves this screen and hands the value to whoever awaits pushForResult for it.
    template <class T> bool closeWithResult(T value);

private:
    friend class Navigator;
    QPointer<Navigator> m_navigator;
};

class Navigator : public QObject
{
    Q_OBJECT
public:
    explicit Navigator(QObject *parent = nullptr);
    ~Navigator() override;

    // The widget that shows the current screen; the main window takes it as its content.
    QWidget *widget() const;

    void push(Screen *screen);

    // Pushes the screen and resumes when it is removed: with the value it closed with, or
    // empty when it was left by back, replaced, or closed without a value of type T.
    template <class T> QCoro::Task<std::optional<T>> pushForResult(Screen *screen);

    // Removes the top screen without a result. The last screen is never removed: the window
    // always shows something. Returns whether a screen was removed.
    bool pop();
    template <class T> bool popWithResult(T value)
    {
        return close(current(), std::any(std::move(value)));
    }
    // Removes the screen when it is the top one and completes its pushForResult with the
    // value (an empty std::any means no result).
    bool close(Screen *screen, std::any result = {});

    // Replaces the top screen, or the whole history, by the given screen.
    void replace(Screen *screen);
    void replaceAll(Screen *screen);

    // A back request as the back arrow, Escape and Alt+Left make: asks the top screen's
    // confirmBack() and removes it when it agrees. Ignored while a previous request waits
    // for its answer, and on the last screen.
    void back();
    QCoro::Task<bool> requestBack();

    // Whether the widget is a screen still in the stack, or lies inside one.
    bool isShown(const QWidget *widget) const;
    Screen *current() const;
    int depth() const { return int(m_entries.size()); }

Q_SIGNALS:
    void currentChanged(Screen *screen);

private:
    struct Entry {
        QPointer<Screen> screen;
        const QObject *identity = nullptr; // the screen's address, for its destroyed() signal
        Completion<std::any> result;
    };

    void pushEntry(Screen *screen, Completion<std::any> result);
    void removeTop(std::any result);
    void discard(Entry entry, std::any result);
    void showTop();
    void forget(QObject *screen);

    QPointer<QStackedWidget> m_stack;
    QList<Entry> m_entries;
    QPointer<Screen> m_asking; // the screen answering a back request
};

template <class T> bool Screen::closeWithResult(T value)
{
    return m_navigator && m_navigator->close(this, std::any(std::move(value)));
}

template <class T> QCoro::Task<std::optional<T>> Navigator::pushForResult(Screen *screen)
{
    Completion<std::any> done;
    pushEntry(screen, done);
    const std::optional<std::any> result = co_await done;
    if (!result || !result->has_value())
        co_return std::nullopt;
    if (const T *value = std::any_cast<T>(&*result))
        co_return *value;
    qWarning() << "Navigator: a screen closed with a result of an unexpected type";
    co_return std::nullopt;
}
