#pragma once

// Paints one product of the products screen's grid: a light grey box with rounded corners holding
// the product's first picture (fitted without cropping; a darker box while it loads, an error sign
// when it cannot be had, nothing when the product has no picture path), the bold name under it,
// shrunk to fit the cell on one line, and for managers a teal disc with the stock over the
// top-left corner.
//
// Pictures come from the shared picture cache; when one the grid waits for arrives, the view's
// visible cells are repainted.

#include <QSet>
#include <QSize>
#include <QStyledItemDelegate>

class AppSettings;
class NetworkImages;
class QAbstractItemView;

class ProductCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int gap = 8; // between the picture box and the name
    static constexpr int nameSize = 14; // pixel size of the name before shrinking
    static constexpr qreal boxRadius = 8;
    static constexpr int discSide = 24; // least diameter of the stock disc

    // images may be null (no pictures are fetched then).
    ProductCellDelegate(
        const AppSettings &settings, NetworkImages *images, QAbstractItemView *view);

    void setCellSize(const QSize &size) { m_cellSize = size; }
    QSize cellSize() const { return m_cellSize; }
    void setShowStock(bool show) { m_showStock = show; }
    bool showsStock() const { return m_showStock; }

    // Where each part of a cell painted in cell lies.
    static int nameHeight();
    static QRect pictureBox(const QRect &cell);
    static QRect nameRect(const QRect &cell);
    static QRect discRect(const QRect &cell, const QString &stockText);
    // The text of the disc: the stock, or "null" when the product has none.
    static QString stockText(const QVariant &stock);
    // The pixel size that fits text on one line of width (nameSize at most).
    static qreal fittedNameSize(const QString &text, int width);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintPicture(QPainter *painter, const QRect &box, const QVariant &path) const;
    void paintStockDisc(QPainter *painter, const QRect &cell, const QVariant &stock) const;
    void onPictureChanged(const QString &url);

    const AppSettings &m_settings;
    NetworkImages *m_images;
    QAbstractItemView *m_view;
    QSize m_cellSize { 120, 160 };
    bool m_showStock = false;
    mutable QSet<QString> m_waiting; // addresses painted while still loading
};
