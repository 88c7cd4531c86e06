/*
 * Lays out and paints each product cell: the picture box fills the top of the cell, the name band
 * takes its bottom nameHeight pixels with gap between them, and the stock disc sits discInset
 * pixels in from the top-left corner. The layout helpers are static and depend only on the cell
 * rectangle and the text. Pictures are requested from NetworkImages at the box's size in device
 * pixels. An address drawn while still loading is remembered in m_waiting. When NetworkImages
 * reports that address changed, the viewport is repainted and the address is forgotten.
 */
#include "views/product/product_cell_delegate.h"

#include "core/app_settings.h"
#include "platform/network_images.h"
#include "views/product/catalogue_colors.h"
#include "views/product/product_list_model.h"
#include "views/widgets/icons.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{

// Side, in logical pixels, of the error sign centred in a box whose picture failed.
constexpr int errorIconSide = 28;
constexpr int discInset = 4;
constexpr int discPadding = 6; // each side of the stock text

// A bold copy of base at the rounded pixel size, kept at least 1 because a pixel size must be
// positive.
QFont nameFont(const QFont &base, qreal pixelSize)
{
    QFont font = base;
    font.setBold(true);
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    return font;
}

// Bold at a fixed 11 pixels, whatever the base size, so discRect measures the same font that
// paintStockDisc draws.
QFont discFont(const QFont &base)
{
    QFont font = base;
    font.setBold(true);
    font.setPixelSize(11);
    return font;
}

} // namespace

ProductCellDelegate::ProductCellDelegate(
    const AppSettings &settings, NetworkImages *images, QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_settings(settings)
    , m_images(images)
    , m_view(view)
{
    // Without a picture cache no signal is connected, and paintPicture leaves every box plain
    // grey.
    if (m_images)
        connect(
            m_images, &NetworkImages::pictureChanged, this, &ProductCellDelegate::onPictureChanged);
}

int ProductCellDelegate::nameHeight()
{
    return 20;
}

QRect ProductCellDelegate::pictureBox(const QRect &cell)
{
    // The box takes whatever the name band and gap leave: a 120×160 cell gives a 120×132 box
    // (160−8−20), and a cell shorter than 28 pixels gets a box of height 0.
    return QRect(
        cell.left(), cell.top(), cell.width(), std::max(0, cell.height() - gap - nameHeight()));
}

QRect ProductCellDelegate::nameRect(const QRect &cell)
{
    // cell.bottom() is the last row inside the cell, so bottom()+1 is its lower edge: for a cell
    // at top 0 with height 160, the band covers rows 140 to 159.
    return QRect(cell.left(), cell.bottom() + 1 - nameHeight(), cell.width(), nameHeight());
}

QString ProductCellDelegate::stockText(const QVariant &stock)
{
    // An absent stock shows the literal text "null", not 0.
    return stock.isValid() ? QString::number(stock.toLongLong()) : u"null"_s;
}

QRect ProductCellDelegate::discRect(const QRect &cell, const QString &stockText)
{
    const QFontMetrics metrics(discFont(QFont()));
    // The disc grows with the text but is never narrower than discSide: a short stock gives a
    // 24×24 circle, and a longer one gives a pill with discPadding on each side.
    const int width = std::max(discSide, metrics.horizontalAdvance(stockText) + 2 * discPadding);
    return QRect(cell.left() + discInset, cell.top() + discInset, width, discSide);
}

qreal ProductCellDelegate::fittedNameSize(const QString &text, int width)
{
    // The size is scaled by width/natural: a name 200 pixels wide at 14 in a 100-pixel band gets
    // 7. A name that fits, or that measures zero, keeps nameSize, which also avoids dividing by
    // zero.
    const QFontMetricsF metrics(nameFont(QFont(), nameSize));
    const qreal natural = metrics.horizontalAdvance(text);
    if (natural <= width || natural <= 0)
        return nameSize;
    return std::max<qreal>(1, nameSize * width / natural);
}

QSize ProductCellDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Every cell gets the size last set, whatever the index.
    return m_cellSize;
}

void ProductCellDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect cell = option.rect;
    // The fonts, pens and hints set below are undone by restore, so the next cell starts from the
    // view's painter state.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    paintPicture(painter, pictureBox(cell), index.data(ProductListModel::PicturePathRole));

    const QString name = index.data(ProductListModel::NameRole).toString();
    const QRect nameArea = nameRect(cell);
    painter->setFont(nameFont(option.font, fittedNameSize(name, nameArea.width())));
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(nameArea, Qt::AlignCenter | Qt::TextSingleLine, name);

    if (m_showStock)
        paintStockDisc(painter, cell, index.data(ProductListModel::StockRole));

    // Pointer feedback: the cell under the mouse opens on a click.
    if (option.state & QStyle::State_MouseOver) {
        // The outline is inset by half the 1.5 pen width so the whole stroke stays inside the
        // cell.
        painter->setPen(QPen(CatalogueColors::teal, 1.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(
            QRectF(cell).adjusted(0.75, 0.75, -0.75, -0.75), boxRadius, boxRadius);
    }
    painter->restore();
}

void ProductCellDelegate::paintPicture(
    QPainter *painter, const QRect &box, const QVariant &path) const
{
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(box), boxRadius, boxRadius);
    painter->fillPath(rounded, CatalogueColors::pictureBox);
    if (!path.isValid() || !m_images)
        return;

    const QString url = NetworkImages::pictureUrl(m_settings, path.toString());
    // The image is requested at device-pixel size, so a 120×132 box on a 2× screen asks for
    // 240×264; with no device the ratio falls back to 1.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const NetworkImages::Picture picture = m_images->image(url, box.size() * ratio);
    switch (picture.status) {
    case NetworkImages::Status::loading:
        // Remembered so that onPictureChanged repaints only for addresses this delegate drew while
        // they were loading.
        m_waiting.insert(url);
        painter->fillPath(rounded, CatalogueColors::pictureLoading);
        return;
    case NetworkImages::Status::failed: {
        const QPixmap icon
            = tintedPixmap(u"error"_s, CatalogueColors::pictureError, errorIconSide, ratio);
        const QRect iconRect(0, 0, errorIconSide, errorIconSide);
        // Centred by shifting the icon's rectangle until its centre meets the box's centre.
        painter->drawPixmap(iconRect.translated(box.center() - iconRect.center()), icon);
        return;
    }
    case NetworkImages::Status::ready: {
        // Fitted inside the box, in proportion, enlarged when smaller: never cropped.
        const QSize shown = picture.image.size().scaled(box.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), shown);
        target.moveCenter(box.center());
        painter->save();
        painter->setClipPath(rounded);
        painter->drawImage(target, picture.image);
        painter->restore();
        return;
    }
    }
}

void ProductCellDelegate::paintStockDisc(
    QPainter *painter, const QRect &cell, const QVariant &stock) const
{
    const QString text = stockText(stock);
    const QRect disc = discRect(cell, text);
    painter->setPen(Qt::NoPen);
    painter->setBrush(CatalogueColors::teal);
    // A radius of half the height rounds both ends fully.
    painter->drawRoundedRect(disc, disc.height() / 2.0, disc.height() / 2.0);
    painter->setPen(Qt::white);
    painter->setFont(discFont(QFont()));
    painter->drawText(disc, Qt::AlignCenter, text);
}

void ProductCellDelegate::onPictureChanged(const QString &url)
{
    // remove returns false for addresses never drawn while loading, so those changes cause no
    // repaint. A null view is never updated.
    if (!m_waiting.remove(url) || !m_view)
        return;
    // The whole viewport is updated, which covers every visible cell that shows this address.
    m_view->viewport()->update();
}
