#pragma once

// Paints one product line of a transaction: a small square badge with the quantity ("3x") in the
// type colour, the product's name with the unit price under it, and the line total at the right.

#include <QColor>
#include <QStyledItemDelegate>

class ProductRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 60;

    explicit ProductRowDelegate(const QColor &accent, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QColor m_accent;
};
