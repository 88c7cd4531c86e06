/*
 * A panel slides up from the bottom of a window over a dimming overlay and hands its result to a
 * waiting coroutine. openAny creates the overlay over the top-level window, moves the sheet into
 * it and animates the slide offset from the panel's height down to zero; placeInWindow turns
 * height and offset into geometry. finish, dismiss, Escape, a tap on the overlay and a long enough
 * drag all end through end(), which completes the result once, emits closed and deletes the
 * overlay together with the sheet.
 */
#include "core/bottom_sheet.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace
{
// It is also the top margin of the outer layout, so the content starts below the handle drawn in
// paintEvent.
constexpr int handleZone = 24; // height of the grab-handle strip at the top of the panel
constexpr int cornerRadius = 20;
constexpr int slideMs = 220; // an animation, not a wait: nothing depends on its end
// Dragging a panel this far below its lowest position dismisses it.
constexpr double dismissDrag = 0.1;
} // namespace

// Covers the whole window: dims what lies below and dismisses the sheet when tapped.
class SheetOverlay : public QWidget
{
public:
    // The overlay is a child of the top-level window and filters its events to follow the window's
    // resizes.
    SheetOverlay(QWidget *window, BottomSheet *sheet)
        : QWidget(window)
        , m_sheet(sheet)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // On a window resize the overlay covers the window again and the sheet recomputes its
        // position; returning false leaves the resize to the window as well.
        if (watched == parent() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            if (m_sheet)
                m_sheet->placeInWindow();
        }
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138));
    }
    // Accepting keeps the press from reaching the widgets below; any tap outside the panel counts
    // as a dismissal.
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (m_sheet)
            m_sheet->dismiss();
    }

private:
    // A QPointer becomes null if the sheet goes first, which is why each use is checked.
    QPointer<BottomSheet> m_sheet;
};

BottomSheet::BottomSheet(Sizing sizing, QWidget *parent)
    : QWidget(parent)
    , m_sizing(sizing)
{
    setAttribute(Qt::WA_StyledBackground, false);
    setFocusPolicy(Qt::StrongFocus);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, handleZone, 0, 0);
    m_content = new QVBoxLayout;
    m_content->setContentsMargins(16, 4, 16, 16);
    outer->addLayout(m_content);

    // Each animation step stores the offset and repositions the panel, so the slide is a geometry
    // change, not a repaint of moved content.
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(slideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_slideOffset = value.toInt();
        placeInWindow();
    });
}

BottomSheet::~BottomSheet()
{
    // Destroyed with its window while still open: the waiting caller hears "dismissed".
    m_result.complete(std::nullopt);
}

QCoro::Task<std::optional<std::any>> BottomSheet::openAny(QWidget *window)
{
    // The wait is on a local copy, not on the member, so it does not read the sheet after end()
    // has scheduled its deletion.
    const Completion<std::any> result = m_result;
    // Without a window, while already open, or after an earlier end, the call resolves at once as
    // dismissed.
    if (!window || m_overlay || result.isDone()) {
        result.complete(std::nullopt);
        co_return co_await result;
    }
    m_overlay = new SheetOverlay(window->window(), this);
    // As a child of the overlay, the sheet is deleted with it in end().
    setParent(m_overlay);
    m_overlay->show();
    m_overlay->raise();
    // Starting one panel height down places the panel just below the window's bottom edge before
    // it slides up to offset 0.
    m_slideOffset = panelHeight();
    placeInWindow();
    show();
    // The focus lets Escape reach keyPressEvent and the ShortcutOverride handling in event().
    setFocus(Qt::PopupFocusReason);
    m_slide->setStartValue(m_slideOffset);
    m_slide->setEndValue(0);
    m_slide->start();
    co_return co_await result;
}

void BottomSheet::finish(std::any value)
{
    end(std::optional<std::any>(std::move(value)));
}

void BottomSheet::dismiss()
{
    end(std::nullopt);
}

void BottomSheet::end(std::optional<std::any> value)
{
    // Only the first ending counts: a later finish, dismiss or release is ignored.
    if (m_result.isDone())
        return;
    m_result.complete(std::move(value));
    Q_EMIT closed();
    if (m_overlay) {
        m_overlay->hide();
        m_overlay->deleteLater();
    } else {
        deleteLater();
    }
}

void BottomSheet::setHeightFraction(double fraction)
{
    m_fraction = std::clamp(fraction, minimumFraction, maximumFraction);
    placeInWindow();
}

// Draggable: a share of the available height, e.g. 1000 px at 0.5 gives 500. FitContent: the
// content's preferred height, capped at fitContentLimit of the available height; with no area the
// available height is 0.
int BottomSheet::panelHeight() const
{
    const QWidget *area = m_overlay ? m_overlay.data() : parentWidget();
    const int available = area ? area->height() : 0;
    if (m_sizing == Sizing::Draggable)
        return int(available * m_fraction);
    const int wanted
        = hasHeightForWidth() && area ? heightForWidth(area->width()) : sizeHint().height();
    return std::min(wanted, int(available * fitContentLimit));
}

// y is the area's height minus the panel height plus the offset, e.g. 1000 − 400 + 100 = 700;
// negative offsets count as 0.
void BottomSheet::placeInWindow()
{
    if (!m_overlay)
        return;
    const int height = panelHeight();
    const QRect area = m_overlay->rect();
    setGeometry(0, area.height() - height + std::max(0, m_slideOffset), area.width(), height);
}

void BottomSheet::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_dragStartY = int(event->globalPosition().y());
    m_dragStartFraction = m_fraction;
}

void BottomSheet::mouseMoveEvent(QMouseEvent *event)
{
    // A move without a recorded press, or before the sheet is open, is ignored.
    if (!m_dragStartY || !m_overlay || m_overlay->height() <= 0)
        return;
    const int moved = int(event->globalPosition().y()) - *m_dragStartY;
    if (m_sizing == Sizing::Draggable) {
        // Dragging up (moved < 0) raises the fraction; with an overlay 1000 px tall, starting at
        // 0.5 and moving down 100 px gives 0.4.
        const double wanted = m_dragStartFraction - double(moved) / m_overlay->height();
        m_fraction = std::clamp(wanted, minimumFraction, maximumFraction);
        // Below the lowest height the panel follows the pointer down, towards dismissal.
        m_slideOffset
            = wanted < minimumFraction ? int((minimumFraction - wanted) * m_overlay->height()) : 0;
    } else {
        // A panel sized to its content does not resize; it only follows the pointer downward.
        m_slideOffset = std::max(0, moved);
    }
    placeInWindow();
}

void BottomSheet::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_dragStartY || !m_overlay)
        return;
    m_dragStartY.reset();
    // Draggable panels close once pulled down more than 10% of the overlay's height; content-sized
    // ones once moved down more than a third of their own height, e.g. over 100 px for a 300 px
    // panel.
    const double pulledDown = double(m_slideOffset) / std::max(1, m_overlay->height());
    const bool farEnough = m_sizing == Sizing::Draggable ? pulledDown > dismissDrag
                                                         : m_slideOffset > panelHeight() / 3;
    if (farEnough) {
        dismiss();
        return;
    }
    // Otherwise the panel snaps back at once, without the animation.
    m_slideOffset = 0;
    placeInWindow();
}

void BottomSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool BottomSheet::event(QEvent *event)
{
    // Escape belongs to the sheet while it has the focus, not to the navigator's back shortcut.
    if (event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    const bool handled = QWidget::event(event);
    // Content shown or hidden after opening (an error under a field): the panel as tall as its
    // content grows or shrinks with it, still on the window's bottom edge.
    if (event->type() == QEvent::LayoutRequest && m_sizing == Sizing::FitContent)
        placeInWindow();
    return handled;
}

void BottomSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    const QRectF r = rect();
    // The rectangle is extended by one radius below the panel, so only the top corners show as
    // rounded.
    panel.addRoundedRect(r.adjusted(0, 0, 0, cornerRadius), cornerRadius, cornerRadius);
    painter.fillPath(panel, Qt::white);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC4, 0xC4, 0xC4));
    // The grab handle: a 32×4 bar centred horizontally, 10 px from the top inside handleZone.
    painter.drawRoundedRect(QRectF(r.center().x() - 16, 10, 32, 4), 2, 2);
}
