#pragma once

// Paints one customer of the customer list as a dark grey card: the name in white at the left,
// the telephone in white at the right.

#include <QStyledItemDelegate>

class CustomerCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int cardHeight = 56;
    static constexpr int gap = 8; // between two cards

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
