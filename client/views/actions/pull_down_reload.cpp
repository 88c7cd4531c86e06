/*
 * Watches the viewport's mouse and wheel events without consuming any: the filter returns false in
 * every case, so the list still scrolls and clicks. A held drag and a summed wheel turn are
 * counted separately, and each asks for a reload only if it starts at the top.
 */
#include "views/actions/pull_down_reload.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

PullDownReload::PullDownReload(QAbstractScrollArea *area)
    : QObject(area)
    , m_area(area)
    , m_viewport(area->viewport())
{
    area->viewport()->installEventFilter(this);
}

bool PullDownReload::atTop() const
{
    const QScrollBar *bar = m_area->verticalScrollBar();
    return bar->value() <= bar->minimum();
}

bool PullDownReload::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_viewport)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Each press clears the flag, so pulled() speaks only of the gesture starting now.
        m_fired = false;
        if (mouse->button() == Qt::LeftButton && atTop())
            m_pressY = int(mouse->position().y());
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Example: a press at y 10 fires once the pointer reaches y 80. m_fired then stops any
        // further firing until the next press.
        if (m_pressY && !m_fired && mouse->position().y() - *m_pressY >= dragDistance) {
            m_fired = true;
            Q_EMIT reloadRequested();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pressY.reset();
        break;
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const int up = wheel->angleDelta().y();
        // A downward turn, or any turn away from the top, resets the sum, so only consecutive
        // upward turns at the top add up. Three steps of 120 reach 360.
        if (up <= 0 || !atTop()) {
            m_wheel = 0;
            break;
        }
        m_wheel += up;
        if (m_wheel >= wheelDistance) {
            m_wheel = 0;
            Q_EMIT reloadRequested();
        }
        break;
    }
    default:
        break;
    }
    return false;
}
