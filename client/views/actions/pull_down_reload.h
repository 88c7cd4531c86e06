#pragma once

// Pull-down reload for a list: dragging the list down with the mouse while it shows its top, or
// scrolling further up with the wheel when it is already at the top, asks for a reload once per
// gesture. The list stays an ordinary QAbstractItemView; this only watches its viewport.

#include <QObject>

#include <optional>

class QAbstractScrollArea;

class PullDownReload : public QObject
{
    Q_OBJECT
public:
    // How far the pointer must be pulled (or the wheel turned, in eighths of a degree) past the
    // top before the gesture counts.
    static constexpr int dragDistance = 70;
    static constexpr int wheelDistance = 360;

    explicit PullDownReload(QAbstractScrollArea *area);

    // Whether the current (or last) mouse gesture asked for a reload: the list's click handler
    // reads it so that the release ending a pull does not also pick a row.
    bool pulled() const { return m_fired; }

Q_SIGNALS:
    void reloadRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool atTop() const;

    // Only read while a mouse or wheel event is delivered: the area is alive then. The viewport
    // keeps delivering other events while the area is being destroyed.
    QAbstractScrollArea *m_area;
    const QObject *m_viewport;
    std::optional<int> m_pressY; // set while a press that began at the top is held
    bool m_fired = false;
    int m_wheel = 0;
};
