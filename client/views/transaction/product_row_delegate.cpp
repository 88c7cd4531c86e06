/*
 * Draws each product row entirely by hand from the model's ready-made texts, reading
 * DetailLinesModel roles rather than formatting values itself. The row is split into a fixed badge
 * at the left, a two-line text block in the middle and the total at the right. The total is
 * measured first, because the width left to the name and price depends on it. sizeHint fixes every
 * row at rowHeight whatever its text.
 */
#include "views/transaction/product_row_delegate.h"

#include "views/app_colors.h"
#include "views/transaction/detail_lines_model.h"

#include <QPainter>

#include <algorithm>

namespace
{
constexpr int badgeSide = 40;
constexpr int gap = 12;
} // namespace

ProductRowDelegate::ProductRowDelegate(const QColor &accent, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_accent(accent)
{
}

void ProductRowDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Saved and restored around the whole row so fonts, pens and brushes set here never leak into
    // the next row the view paints.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;

    // Centred vertically: with rowHeight 60 and a 40-pixel badge, the badge top is row.top() + 10.
    const QRectF badge(
        row.left(), row.top() + (row.height() - badgeSide) / 2.0, badgeSide, badgeSide);
    QColor tint = m_accent;
    // An alpha of 28 out of 255 gives a faint wash of the accent behind the accent-coloured
    // quantity.
    tint.setAlpha(28);
    painter->setPen(Qt::NoPen);
    painter->setBrush(tint);
    painter->drawRoundedRect(badge, 10, 10);
    QFont badgeFont = option.font;
    badgeFont.setPixelSize(13);
    badgeFont.setBold(true);
    painter->setFont(badgeFont);
    painter->setPen(m_accent);
    const QString quantity = index.data(DetailLinesModel::QuantityRole).toString();
    // Kept 2 pixels inside each badge edge; a long quantity such as "1234.5x" is cut with an
    // ellipsis rather than spilling out of the square.
    painter->drawText(badge, Qt::AlignCenter,
        painter->fontMetrics().elidedText(quantity, Qt::ElideRight, badgeSide - 4));

    // The total is always shown whole; the name and the unit price give way with an ellipsis.
    QFont totalFont = option.font;
    totalFont.setPixelSize(15);
    totalFont.setBold(true);
    const QString total = index.data(DetailLinesModel::LineTotalRole).toString();
    const int totalWidth = QFontMetrics(totalFont).horizontalAdvance(total);
    const int textLeft = row.left() + badgeSide + gap;
    // Example: a row from x 0 to 299, badge and gap ending at 52, total 80 wide: 299 − 52 − 80 −
    // 12 = 155 pixels for name and price. On very narrow rows the clamp at 0 leaves only an
    // ellipsis instead of a negative width.
    const int textWidth = std::max(0, row.right() - textLeft - totalWidth - gap);
    const int middle = row.top() + row.height() / 2;

    QFont nameFont = option.font;
    nameFont.setPixelSize(15);
    nameFont.setWeight(QFont::DemiBold);
    painter->setFont(nameFont);
    painter->setPen(AppColors::textDark);
    // The name sits just above the row's middle, bottom-aligned, and the price just below it,
    // top-aligned, so the two lines straddle the centre together.
    const QRect nameBox(textLeft, middle - 22, textWidth, 22);
    painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignBottom,
        painter->fontMetrics().elidedText(
            index.data(DetailLinesModel::NameRole).toString(), Qt::ElideRight, textWidth));

    QFont priceFont = option.font;
    priceFont.setPixelSize(13);
    painter->setFont(priceFont);
    painter->setPen(AppColors::textGrey);
    const QRect priceBox(textLeft, middle + 2, textWidth, 20);
    painter->drawText(priceBox, Qt::AlignLeft | Qt::AlignTop,
        painter->fontMetrics().elidedText(
            index.data(DetailLinesModel::UnitPriceRole).toString(), Qt::ElideRight, textWidth));

    painter->setFont(totalFont);
    painter->setPen(AppColors::textDark);
    // Drawn across the full row, right-aligned and vertically centred, with no eliding; the width
    // reserved above keeps the name and price clear of it.
    painter->drawText(row.adjusted(0, 0, 0, 0), Qt::AlignRight | Qt::AlignVCenter, total);
    painter->restore();
}

QSize ProductRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Every row is rowHeight tall; only the width follows the view.
    return QSize(option.rect.width(), rowHeight);
}
