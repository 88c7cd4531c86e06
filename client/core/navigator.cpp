#include "core/navigator.h"

#include <QKeySequence>
#include <QShortcut>
#include <QStackedWidget>

Screen::Screen(QWidget *parent)
    : QWidget(parent)
{
}

QCoro::Task<bool> Screen::confirmBack()
{
    co_return true;
}

Navigator::Navigator(QObject *parent)
    : QObject(parent)
    , m_stack(new QStackedWidget)
{
    m_stack->setObjectName(QStringLiteral("navigatorStack"));
    // The shortcuts belong to the window showing the stack: a dialog is its own window and a
    // bottom sheet takes Escape for itself before it reaches them.
    for (const QKeySequence &keys :
        { QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left) }) {
        auto *shortcut = new QShortcut(keys, m_stack);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &Navigator::back);
    }
}

Navigator::~Navigator()
{
    // Whoever still awaits a result hears "no result", from the event loop.
    const QList<Entry> entries = std::exchange(m_entries, {});
    for (const Entry &entry : entries) {
        if (entry.screen)
            disconnect(entry.screen, nullptr, this, nullptr);
        entry.result.complete(std::nullopt);
    }
    if (m_stack && !m_stack->parent())
        delete m_stack.data();
}

QWidget *Navigator::widget() const
{
    return m_stack;
}

void Navigator::push(Screen *screen)
{
    pushEntry(screen, Completion<std::any>());
}

void Navigator::pushEntry(Screen *screen, Completion<std::any> result)
{
    if (!screen || !m_stack) {
        result.complete(std::nullopt);
        return;
    }
    screen->m_navigator = this;
    m_stack->addWidget(screen);
    // A screen destroyed from outside (its window closed) leaves the stack like a popped one.
    connect(screen, &QObject::destroyed, this, &Navigator::forget);
    m_entries.append(Entry { screen, screen, std::move(result) });
    showTop();
}

bool Navigator::pop()
{
    if (m_entries.size() < 2)
        return false;
    removeTop(std::any());
    showTop();
    return true;
}

bool Navigator::close(Screen *screen, std::any result)
{
    if (!screen || screen != current() || m_entries.size() < 2)
        return false;
    removeTop(std::move(result));
    showTop();
    return true;
}

void Navigator::replace(Screen *screen)
{
    if (!screen)
        return;
    if (!m_entries.isEmpty())
        removeTop(std::any());
    push(screen);
}

void Navigator::replaceAll(Screen *screen)
{
    if (!screen)
        return;
    // The new screen goes in first so that the stack never shows an emptied history.
    const QList<Entry> old = std::exchange(m_entries, {});
    push(screen);
    for (qsizetype i = old.size() - 1; i >= 0; --i)
        discard(old.at(i), std::any());
}

void Navigator::back()
{
    // Started and left running: it owns nothing but what it reads through QPointer.
    requestBack();
}

QCoro::Task<bool> Navigator::requestBack()
{
    // One question at a time: a second Escape while the screen asks is ignored. A screen that
    // left the stack while asking no longer holds the requests back.
    if (m_asking && m_asking == current())
        co_return false;
    if (m_entries.size() < 2)
        co_return false;
    QPointer<Navigator> self(this);
    QPointer<Screen> screen = current();
    m_asking = screen;
    const bool agreed = co_await screen->confirmBack();
    if (!self)
        co_return false;
    if (m_asking == screen)
        m_asking.clear();
    // The screen may have left the stack, or another may have come on top, while it asked.
    if (!agreed || !screen || screen != current())
        co_return false;
    co_return pop();
}

bool Navigator::isShown(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        for (const Entry &entry : m_entries) {
            if (entry.screen == w)
                return true;
        }
    }
    return false;
}

Screen *Navigator::current() const
{
    return m_entries.isEmpty() ? nullptr : m_entries.constLast().screen.data();
}

void Navigator::removeTop(std::any result)
{
    discard(m_entries.takeLast(), std::move(result));
}

void Navigator::discard(Entry entry, std::any result)
{
    if (Screen *screen = entry.screen) {
        disconnect(screen, nullptr, this, nullptr);
        if (m_stack)
            m_stack->removeWidget(screen);
        screen->hide();
        screen->deleteLater();
    }
    entry.result.complete(std::move(result));
}

void Navigator::showTop()
{
    Screen *top = current();
    if (top && m_stack)
        m_stack->setCurrentWidget(top);
    Q_EMIT currentChanged(top);
}

void Navigator::forget(QObject *screen)
{
    // Called from the widget's destructor: compare addresses only, the object is half gone.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).identity != screen)
            continue;
        const bool wasTop = i == m_entries.size() - 1;
        const Entry entry = m_entries.takeAt(i);
        entry.result.complete(std::nullopt);
        if (wasTop)
            showTop();
        return;
    }
}
