#pragma once

// The notice bar that reports the outcome of an action: a rounded strip floating at the bottom of
// the window, over the content, for Timing::noticeBar, then gone. One window shows one notice at a
// time: a new notice replaces the one on show.

#include "core/timing.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QLabel;

class NoticeBar : public QWidget
{
    Q_OBJECT
public:
    // Space left around the bar inside the window.
    static constexpr int marginSide = 20;
    static constexpr int marginAbove = 5;
    static constexpr int marginBelow = 10;
    static constexpr qreal cornerRadius = 10;

    NoticeBar(
        const QString &text, const QColor &textColour, const QColor &background, QWidget *window);

    QString text() const;
    QColor textColour() const { return m_textColour; }
    QColor background() const { return m_background; }

    // Places the bar at the bottom of its window, full width less the margins.
    void placeInWindow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
    QColor m_textColour;
    QColor m_background;
};

// Lives on a window and shows that window's notice bars, keeping the current one placed when the
// window is resized. The application installs one on its main window with its Timing.
class NoticeBarHost : public QObject
{
    Q_OBJECT
public:
    static NoticeBarHost *install(QWidget *window, const Timing &timing);
    // The host of the window that holds widget, or null when none was installed.
    static NoticeBarHost *of(const QWidget *widget);

    NoticeBar *show(const QString &text, const QColor &textColour, const QColor &background);
    NoticeBar *current() const { return m_current; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NoticeBarHost(QWidget *window, const Timing &timing);

    QWidget *m_window;
    Timing m_timing;
    QPointer<NoticeBar> m_current;
};
