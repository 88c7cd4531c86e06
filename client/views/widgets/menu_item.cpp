#include "views/widgets/menu_item.h"

#include "views/app_colors.h"
#include "views/widgets/icons.h"

#include <QKeyEvent>
#include <QPainter>

namespace
{
// The same geometry is used by the size hints and by paintEvent, so both agree.
constexpr int rowHeight = 56;
constexpr int sidePadding = 16;
constexpr int iconSide = 24;
constexpr int gap = 16;
} // namespace

// Draws a full-width menu row by hand on top of QAbstractButton: hover and press shading, a blue
// icon, the elided label, a chevron and a focus ring. Every activation ends in the clicked signal,
// which runs the stored action, so mouse, Space and Enter all take the same path.
MenuItem::MenuItem(
    const QString &iconName, const QString &label, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent)
    , m_iconName(iconName)
    , m_action(std::move(action))
{
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // An empty action makes the row do nothing when clicked.
        if (m_action)
            m_action();
    });
}

QFont MenuItem::labelFont() const
{
    QFont f = font();
    f.setPixelSize(16);
    f.setWeight(QFont::Medium);
    return f;
}

QSize MenuItem::sizeHint() const
{
    const int textWidth = QFontMetrics(labelFont()).horizontalAdvance(text());
    // Width is both paddings, both icons and both gaps (16·2+24·2+16·2 = 112) plus the label: a
    // label 200 wide gives 312×56.
    return { sidePadding * 2 + iconSide * 2 + gap * 2 + textWidth, rowHeight };
}

QSize MenuItem::minimumSizeHint() const
{
    // The minimum leaves no room for text, so at that width the label elides away.
    return { sidePadding * 2 + iconSide * 2 + gap * 2, rowHeight };
}

void MenuItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (isDown() || m_hovered) {
        painter.setPen(Qt::NoPen);
        // Darker while pressed (alpha 24) than while only hovered (alpha 10).
        painter.setBrush(QColor(0, 0, 0, isDown() ? 24 : 10));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }

    const qreal dpr = devicePixelRatioF();
    // At the row height of 56 the icons sit at a top of 16.
    const int iconTop = (height() - iconSide) / 2;
    painter.drawPixmap(
        sidePadding, iconTop, tintedPixmap(m_iconName, AppColors::blue, iconSide, dpr));
    painter.drawPixmap(width() - sidePadding - iconSide, iconTop,
        tintedPixmap(QStringLiteral("chevron_right"), AppColors::chevronGrey, iconSide, dpr));

    const int textLeft = sidePadding + iconSide + gap;
    // The text box spans the space between the icons: at a width of 312 it starts at 56 and is 312
    // − 112 = 200 wide.
    const QRect textBox(textLeft, 0, width() - textLeft - sidePadding - iconSide - gap, height());
    painter.setFont(labelFont());
    painter.setPen(isEnabled() ? AppColors::textDark : AppColors::textGrey);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
        painter.fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));

    if (hasFocus()) {
        QPen focusPen(AppColors::blue, 2);
        painter.setPen(focusPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
}

void MenuItem::keyPressEvent(QKeyEvent *event)
{
    // Space is handled by QAbstractButton; Enter should work too in a list of rows.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // animateClick shows the pressed state briefly, then emits clicked, which runs the action.
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void MenuItem::enterEvent(QEnterEvent *event)
{
    // The hover flag drives the shading in paintEvent; update() repaints the row.
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void MenuItem::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
