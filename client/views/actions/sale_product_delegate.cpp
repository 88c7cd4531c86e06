/*
 * Draws each product cell of a grid view from two inputs set from outside: the window width, which
 * picks the circle's diameter, and a map of cart quantities by product id, which picks the
 * circle's colour and the count disc. paint uses circleRect and discRect, so a caller asking for
 * those rectangles with the same cell and width gets exactly what is drawn. Pictures are asked of
 * the picture cache at every paint. Addresses still loading are kept in m_waiting, and when the
 * cache announces one of them, the whole viewport is repainted once and that address is forgotten.
 */
#include "views/actions/sale_product_delegate.h"

#include "core/app_settings.h"
#include "platform/network_images.h"
#include "views/product/catalogue_colors.h"
#include "views/product/product_list_model.h"
#include "views/widgets/icons.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace
{

const QColor lightTeal { 0xB2, 0xDF, 0xDB };
const QColor lightOrange { 0xFF, 0xE0, 0xB2 };
constexpr int topMargin = 6;
constexpr int nameGap = 4;
constexpr int nameLineHeight = 17; // a line of the 13-pixel bold name
constexpr int ring = 3; // the coloured circle shows this much around the picture

} // namespace

SaleProductDelegate::SaleProductDelegate(
    const AppSettings &settings, NetworkImages *images, QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_settings(settings)
    , m_images(images)
    , m_view(view)
{
    // Without a cache there is no signal to follow, and paintPicture draws the error sign in every
    // cell.
    if (m_images)
        connect(
            m_images, &NetworkImages::pictureChanged, this, &SaleProductDelegate::onPictureChanged);
}

// Steps by width, for example 399 gives 50, 400 gives 60 and 600 gives 70.
int SaleProductDelegate::pictureDiameter(int windowWidth)
{
    if (windowWidth < 400)
        return 50;
    if (windowWidth < 600)
        return 60;
    return 70;
}

// A product id missing from the map reads as 0.0, so its cell shows no disc.
int SaleProductDelegate::wholeCartQuantity(qint64 productId) const
{
    // Cut, not rounded: 2.5 units are 2 whole ones and 0.5 is none.
    return int(std::trunc(m_cartQuantities.value(productId, 0.0)));
}

// Replaces the whole map. Ids left out count as 0 from the next paint, and nothing is repainted
// here.
void SaleProductDelegate::setCartQuantities(QHash<qint64, double> quantities)
{
    m_cartQuantities = std::move(quantities);
}

QRect SaleProductDelegate::circleRect(const QRect &cell) const
{
    // The circle and two lines of name sit in the middle of the cell.
    const int diameter = pictureDiameter(m_windowWidth);
    // The height of the circle, the gap and two name lines: with the default width of 600 this is
    // 70 + 4 + 34 = 108.
    const int block = diameter + nameGap + 2 * nameLineHeight;
    // Centred vertically, but never nearer the cell top than topMargin. In the default 100-high
    // cell, (100 - 108) / 2 gives -4, so the circle starts 6 pixels down.
    const int top = cell.top() + std::max(topMargin, (cell.height() - block) / 2);
    return QRect(cell.center().x() - diameter / 2, top, diameter, diameter);
}

QRect SaleProductDelegate::discRect(const QRect &cell) const
{
    const QRect circle = circleRect(cell);
    // The disc is shifted right by 6 and up by 4 from the circle's top-right corner, so it
    // overhangs the rim there.
    return QRect(circle.right() - discSide + 6, circle.top() - 4, discSide, discSide);
}

QSize SaleProductDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Every cell gets the one size set by setCellSize, and the option and index are ignored.
    return m_cellSize;
}

void SaleProductDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect cell = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    // A faint translucent shade, inset 2 pixels, marks the hovered cell.
    if (option.state & QStyle::State_MouseOver) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 0, 0, 10));
        painter->drawRoundedRect(QRectF(cell).adjusted(2, 2, -2, -2), 10, 10);
    }

    const QVariant id = index.data(ProductListModel::IdRole);
    // A row without an id is drawn as not in the cart.
    const int whole = id.isValid() ? wholeCartQuantity(id.toLongLong()) : 0;
    const QRect circle = circleRect(cell);
    painter->setPen(Qt::NoPen);
    painter->setBrush(whole < 1 ? lightTeal : lightOrange);
    painter->drawEllipse(circle);
    // The picture is inset by ring on each side, so a band of the circle's colour stays visible
    // around it.
    paintPicture(painter, circle.adjusted(ring, ring, -ring, -ring),
        index.data(ProductListModel::PicturePathRole));

    QFont font = option.font;
    font.setPixelSize(13);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::Text));
    // The name area runs from under the circle to the cell bottom, 4 pixels in from each side. Its
    // height is clamped at 0 when the circle reaches the bottom.
    const QRect nameArea(cell.left() + 4, circle.bottom() + nameGap, cell.width() - 8,
        std::max(0, cell.bottom() - circle.bottom() - nameGap));
    const QFontMetrics metrics(font);
    // At least one line is allowed even when the area is shorter than a line.
    const int lines = std::max(1, nameArea.height() / metrics.lineSpacing());
    QString name = index.data(ProductListModel::NameRole).toString();
    // When the wrapped name is taller than the area, it is elided to the area width times the
    // lines that fit, less 8. drawText then wraps that shorter text into about that many lines,
    // ending in an ellipsis.
    if (metrics.boundingRect(nameArea, Qt::TextWordWrap, name).height() > nameArea.height())
        name = metrics.elidedText(name, Qt::ElideRight, nameArea.width() * lines - 8);
    painter->drawText(nameArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, name);

    if (whole >= 1) {
        const QRect disc = discRect(cell);
        painter->setPen(QPen(Qt::white, 1.5));
        painter->setBrush(CatalogueColors::orange);
        painter->drawEllipse(disc);
        QFont discFont = option.font;
        // Counts of three digits or more get the smaller font so they fit the 20-pixel disc.
        discFont.setPixelSize(whole > 99 ? 8 : 11);
        discFont.setBold(true);
        painter->setFont(discFont);
        painter->setPen(Qt::white);
        painter->drawText(disc, Qt::AlignCenter, QString::number(whole));
    }
    painter->restore();
}

void SaleProductDelegate::paintPicture(
    QPainter *painter, const QRect &circle, const QVariant &path) const
{
    // The picture is requested in device pixels. For example, a 64-pixel circle (70 less the ring
    // on both sides) at ratio 2 asks for 128x128.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPainterPath round;
    round.addEllipse(QRectF(circle));
    const auto drawError = [&] {
        // The error icon is at most 24 pixels, and 8 narrower than the circle when the circle is
        // small.
        const int side = std::min(24, circle.width() - 8);
        const QRect icon(
            circle.center().x() - side / 2, circle.center().y() - side / 2, side, side);
        painter->drawPixmap(icon, tintedPixmap(u"error"_s, CatalogueColors::pictureError, side, ratio));
    };
    // A product without picture has no address to fetch: it shows the error sign at once.
    if (!path.isValid() || !m_images) {
        drawError();
        return;
    }
    const QString url = NetworkImages::pictureUrl(m_settings, path.toString());
    const NetworkImages::Picture picture = m_images->image(url, circle.size() * ratio);
    switch (picture.status) {
    case NetworkImages::Status::loading: {
        // Kept so that onPictureChanged repaints when this address arrives. The set is mutable
        // because paint is const.
        m_waiting.insert(url);
        // A rounded box 62% of the circle's width stands in for the picture: a 64-pixel circle
        // gives int(39.68) = 39.
        const int side = int(circle.width() * 0.62);
        const QRect box(circle.center().x() - side / 2, circle.center().y() - side / 2, side, side);
        painter->setPen(Qt::NoPen);
        painter->setBrush(CatalogueColors::pictureLoading);
        painter->drawRoundedRect(box, 4, 4);
        return;
    }
    case NetworkImages::Status::failed:
        drawError();
        return;
    case NetworkImages::Status::ready: {
        // The picture covers the circle, cropped to it.
        const QSize shown
            = picture.image.size().scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
        QRect target(QPoint(0, 0), shown);
        target.moveCenter(circle.center());
        // Saved and restored so the round clip does not cut the name and disc drawn afterwards.
        painter->save();
        painter->setClipPath(round);
        painter->drawImage(target, picture.image);
        painter->restore();
        return;
    }
    }
}

void SaleProductDelegate::onPictureChanged(const QString &url)
{
    // Addresses this delegate did not paint while loading are ignored. A matching address is
    // removed, so further announcements for it do nothing until it is painted as loading again.
    // The whole viewport is updated because the cells using an address are not tracked.
    if (!m_waiting.remove(url) || !m_view)
        return;
    m_view->viewport()->update();
}
