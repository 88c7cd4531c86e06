#pragma once

// Paints one product of the sale screen's grid: a circle holding the product's first picture
// (a grey box while it loads, an error sign when it cannot be had or the product has none), the
// bold name under it, and, once the cart holds at least one whole unit of the product, an orange
// disc at the circle's top right with that whole number (2.5 in the cart shows 2; 0.5 shows no
// disc). The circle is light teal while the cart holds less than one whole unit, light orange
// after.
//
// The circle's diameter follows the window's width: 50 under 400 logical pixels, 60 under 600,
// 70 from there. Pictures come from the shared picture cache; when one the grid waits for arrives,
// the view's visible cells are repainted.

#include <QHash>
#include <QSet>
#include <QSize>
#include <QStyledItemDelegate>

class AppSettings;
class NetworkImages;
class QAbstractItemView;

class SaleProductDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int discSide = 20;

    // images may be null (no pictures are fetched then).
    SaleProductDelegate(
        const AppSettings &settings, NetworkImages *images, QAbstractItemView *view);

    static int pictureDiameter(int windowWidth);
    // The whole units of the product in the cart (its first line), 0 when none.
    int wholeCartQuantity(qint64 productId) const;

    void setCellSize(const QSize &size) { m_cellSize = size; }
    QSize cellSize() const { return m_cellSize; }
    void setWindowWidth(int width) { m_windowWidth = width; }
    int windowWidth() const { return m_windowWidth; }
    // The quantity of each product in the cart, by product id.
    void setCartQuantities(QHash<qint64, double> quantities);

    // Where the parts of a cell lie.
    QRect circleRect(const QRect &cell) const;
    QRect discRect(const QRect &cell) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintPicture(QPainter *painter, const QRect &circle, const QVariant &path) const;
    void onPictureChanged(const QString &url);

    const AppSettings &m_settings;
    NetworkImages *m_images;
    QAbstractItemView *m_view;
    QSize m_cellSize { 120, 100 };
    int m_windowWidth = 600;
    QHash<qint64, double> m_cartQuantities;
    mutable QSet<QString> m_waiting; // addresses painted while still loading
};
