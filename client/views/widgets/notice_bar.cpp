/*
 * Shows short messages as a rounded bar pinned to the bottom of a window, one bar at a time per
 * window. NoticeBarHost is a direct child of the window, found again by install and of. show
 * replaces any current bar, places it, starts an expiry timer owned by the bar and raises an
 * accessibility alert. The host filters the window's events so that the current bar is placed
 * again on each resize.
 */
#include "views/widgets/notice_bar.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

NoticeBar::NoticeBar(
    const QString &text, const QColor &textColour, const QColor &background, QWidget *window)
    : QWidget(window)
    , m_label(new QLabel(text, this))
    , m_textColour(textColour)
    , m_background(background)
{
    setObjectName(u"noticeBar"_s);
    setAccessibleName(text);
    // A translucent background leaves the window visible outside the rounded corners drawn in
    // paintEvent.
    setAttribute(Qt::WA_TranslucentBackground);

    QFont f = m_label->font();
    f.setPixelSize(14);
    m_label->setFont(f);
    m_label->setWordWrap(true);
    // The message is always shown as plain text and never read as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setStyleSheet(
        u"color: %1; background: transparent;"_s.arg(textColour.name(QColor::HexArgb)));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(m_label);
}

QString NoticeBar::text() const
{
    return m_label->text();
}

void NoticeBar::placeInWindow()
{
    const QWidget *window = parentWidget();
    if (!window)
        return;
    // Clamped to 0 for a window narrower than both side margins.
    const int width = std::max(0, window->width() - 2 * marginSide);
    const int tallest = std::max(0, window->height() - marginAbove - marginBelow);
    // A wrapped label needs more lines when the bar is narrow, so the height comes from
    // height-for-width, capped to the space between the margins.
    const int height = std::min(tallest,
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height());
    // The bar's bottom edge sits marginBelow above the window's bottom edge.
    setGeometry(marginSide, window->height() - marginBelow - height, width, height);
}

void NoticeBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
}

NoticeBarHost::NoticeBarHost(QWidget *window, const Timing &timing)
    : QObject(window)
    , m_window(window)
    , m_timing(timing)
{
    setObjectName(u"noticeBarHost"_s);
    window->installEventFilter(this);
}

NoticeBarHost *NoticeBarHost::install(QWidget *window, const Timing &timing)
{
    // A window never gets two hosts; on a second install the timing passed in is ignored.
    if (auto *existing = window->findChild<NoticeBarHost *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new NoticeBarHost(window, timing);
}

NoticeBarHost *NoticeBarHost::of(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    // Looks in the widget's top-level window; gives null when no host was installed there.
    return widget->window()->findChild<NoticeBarHost *>(QString(), Qt::FindDirectChildrenOnly);
}

NoticeBar *NoticeBarHost::show(
    const QString &text, const QColor &textColour, const QColor &background)
{
    // The previous bar disappears at once and is deleted later, together with its timer.
    if (m_current) {
        m_current->hide();
        m_current->deleteLater();
    }
    auto *bar = new NoticeBar(text, textColour, background, m_window);
    m_current = bar;
    bar->placeInWindow();
    bar->show();
    bar->raise();

    // The timer belongs to the bar: a bar replaced earlier takes its timer with it.
    auto *expiry = new QTimer(bar);
    expiry->setSingleShot(true);
    // The timer's connection has the bar as its context, so the timer deletes only its own bar.
    connect(expiry, &QTimer::timeout, bar, [bar] {
        bar->hide();
        bar->deleteLater();
    });
    // The host's Timing scales the notice's duration.
    expiry->start(m_timing.scaled(Timing::noticeBar));

    // An Alert event asks screen readers to announce the bar, using its accessible name.
    QAccessibleEvent alert(bar, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    return bar;
}

bool NoticeBarHost::eventFilter(QObject *watched, QEvent *event)
{
    // Only the current bar follows resizes; the event is not consumed.
    if (watched == m_window && event->type() == QEvent::Resize && m_current)
        m_current->placeInWindow();
    return QObject::eventFilter(watched, event);
}
