/*
 * Paints a home-screen tile by hand: a white rounded card holding a tinted square with the item's
 * icon and the label below it, centred as one block. The tile is a button whose click runs the
 * item's action when there is one. Enter and Return also click it, while hover and focus only
 * change the border. labelLines fits the label into at most two lines for both painting and
 * sizing.
 */
#include "views/home/action_tile.h"

#include "views/app_colors.h"
#include "views/widgets/icons.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <utility>

using namespace Qt::StringLiterals;

namespace
{

constexpr int labelGap = 8;
constexpr qreal cardRadius = 16;

} // namespace

ActionTile::ActionTile(ActionItem item, QWidget *parent)
    : QAbstractButton(parent)
    , m_item(std::move(item))
{
    setText(m_item.label);
    setAccessibleName(m_item.label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // An item without an action gives a tile that can be clicked but does nothing.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_item.action)
            m_item.action();
    });
}

QFont ActionTile::labelFont() const
{
    QFont labelFont = font();
    labelFont.setPixelSize(13);
    labelFont.setWeight(QFont::DemiBold);
    return labelFont;
}

QStringList ActionTile::labelLines(const QString &label, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(label) <= width)
        return { label };
    // The first line takes whole words while they fit, and always at least one, elided if that one
    // is too wide. All the remaining words go on a second line, elided. Example: if only "Nouvelle
    // vente" fits of "Nouvelle vente rapide", the lines are "Nouvelle vente" and "rapide".
    const QStringList words = label.split(u' ', Qt::SkipEmptyParts);
    QString first;
    qsizetype used = 0;
    for (; used < words.size(); ++used) {
        const QString candidate = first.isEmpty() ? words[used] : first + u' ' + words[used];
        if (!first.isEmpty() && metrics.horizontalAdvance(candidate) > width)
            break;
        first = candidate;
    }
    first = metrics.elidedText(first, Qt::ElideRight, width);
    if (used >= words.size())
        return { first };
    const QString rest = words.mid(used).join(u' ');
    return { first, metrics.elidedText(rest, Qt::ElideRight, width) };
}

QSize ActionTile::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // The preferred height leaves room for two label lines plus 20 px of padding; the minimum
    // below allows only one line.
    return { 90, squareSize + labelGap + 2 * metrics.height() + 20 };
}

QSize ActionTile::minimumSizeHint() const
{
    const QFontMetrics metrics(labelFont());
    return { squareSize + 8, squareSize + labelGap + metrics.height() + 12 };
}

void ActionTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cardRadius, cardRadius);
    // The card darkens to light grey while pressed.
    painter.fillPath(card, isDown() ? QColor(0xE5, 0xE7, 0xEB) : Qt::white);
    QColor border = hasFocus() ? AppColors::brandGreen : QColor(0xE5, 0xE7, 0xEB);
    // Focus takes precedence over hover: a focused tile keeps its 2 px green border, and only an
    // unfocused one takes the item's colour under the mouse.
    if (m_hovered && !hasFocus())
        border = m_item.colour;
    painter.setPen(QPen(border, hasFocus() ? 2.0 : 1.0));
    painter.drawPath(card);

    const QFontMetrics metrics(labelFont());
    const int textWidth = width() - 8;
    const QStringList lines = labelLines(m_item.label, metrics, textWidth);
    const int blockHeight = squareSize + labelGap + int(lines.size()) * metrics.height();
    // Example: height 140 with a block of 100 puts top at 20; a tile shorter than block plus 4
    // keeps top at 4.
    const int top = qMax(4, (height() - blockHeight) / 2);

    const QRect square((width() - squareSize) / 2, top, squareSize, squareSize);
    QColor tint = m_item.colour;
    // The square is 12% of the item's colour, while the glyph drawn on it uses the full colour.
    tint.setAlphaF(0.12f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(square, 14, 14);
    const int inset = (squareSize - glyphSize) / 2;
    // The pixmap is rendered at the widget's device pixel ratio, so the glyph is not scaled up on
    // high-density screens.
    painter.drawPixmap(square.topLeft() + QPoint(inset, inset),
        tintedPixmap(m_item.iconName, m_item.colour, glyphSize, devicePixelRatioF()));

    painter.setFont(labelFont());
    painter.setPen(AppColors::textDark);
    // QRect::bottom is one less than top plus height, hence the +1.
    int y = square.bottom() + 1 + labelGap;
    for (const QString &line : lines) {
        painter.drawText(
            QRect(4, y, textWidth, metrics.height()), Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += metrics.height();
    }
}

void ActionTile::keyPressEvent(QKeyEvent *event)
{
    // Space is handled by QAbstractButton; Enter too, as on the menu rows.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() emits clicked, which runs the item's action through the connection made in the
        // constructor.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ActionTile::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ActionTile::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
