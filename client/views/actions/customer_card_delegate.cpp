/*
 * Paints each customer row as a rounded card inset by half the gap at top and bottom, and sizes
 * every row to the card height plus the gap. Consecutive cards therefore sit gap pixels apart.
 */
#include "views/actions/customer_card_delegate.h"

#include "views/actions/customer_list_model.h"

#include <QPainter>

namespace
{
const QColor cardGrey { 0x37, 0x41, 0x51 };
const QColor cardGreyHover { 0x4B, 0x55, 0x63 };
constexpr int padding = 16;
} // namespace

void CustomerCardDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Example: a row 64 high (56 + 8) starting at y gives a card from y + 4 to y + 60, 56 high.
    const QRectF card = QRectF(option.rect).adjusted(0, gap / 2.0, 0, -gap / 2.0);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->setPen(Qt::NoPen);
    painter->setBrush(hovered ? cardGreyHover : cardGrey);
    painter->drawRoundedRect(card, 10, 10);

    QFont font = option.font;
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(Qt::white);
    const QRectF text = card.adjusted(padding, 0, -padding, 0);
    const QString telephone = index.data(CustomerListModel::TelephoneRole).toString();
    const qreal phoneWidth = painter->fontMetrics().horizontalAdvance(telephone);
    // The telephone is always shown whole; a long name gives way with an ellipsis.
    const QRectF nameBox = text.adjusted(0, 0, -(phoneWidth + padding), 0);
    const QString name = painter->fontMetrics().elidedText(
        index.data(CustomerListModel::NameRole).toString(), Qt::ElideRight, int(nameBox.width()));
    painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, name);
    painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, telephone);

    // The focus ring is inset by 1 pixel so its 2-pixel pen stays inside the card.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(QColor(0x16, 0xA3, 0x4A), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(card.adjusted(1, 1, -1, -1), 10, 10);
    }
    painter->restore();
}

QSize CustomerCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The width follows the view; only the height is fixed.
    return QSize(option.rect.width(), cardHeight + gap);
}
