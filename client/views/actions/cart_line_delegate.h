#pragma once

// Paints one line of the sale screen's cart and edits its two fields in place:
//   [quantity] x  Name                                (-) (bin)
//   Prix unitaire : [unit price]
//   Prix total : 1500.0 FCFA
// A click on a field opens a line editor over it (one at a time); every change of its text is
// written to the model, Enter completes the entry (entryCompleted) and closes the editor, Tab goes
// from the quantity to the unit price and on to the next line. A click on the orange minus takes
// one unit off (takeOneRequested), on the red bin removes the line (removeRequested).

#include "views/actions/cart_lines_model.h"

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;

class CartLineDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int lineHeight = 104;
    static constexpr int iconSize = 26;

    // view: the list this delegate paints and opens editors in.
    explicit CartLineDelegate(QAbstractItemView *view);

    // Where each part sits in a line drawn in rect with font (the view's font).
    static QRect fieldRect(const QRect &rect, const QFont &font, CartLinesModel::Field field);
    static QRect takeOneRect(const QRect &rect);
    static QRect removeRect(const QRect &rect);

    // The editor on show, or null.
    QLineEdit *openEditor() const { return m_open; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(
        QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

    // Opens the editor of a field of the line at index (the click on the field does this).
    void editField(const QModelIndex &index, CartLinesModel::Field field);

Q_SIGNALS:
    void entryCompleted(qint64 id, CartLinesModel::Field field);
    void takeOneRequested(qint64 id);
    void removeRequested(qint64 id);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static CartLinesModel::Field fieldOf(const QWidget *editor);
    void finishEditor(QLineEdit *editor);

    QAbstractItemView *m_view;
    mutable CartLinesModel::Field m_pending = CartLinesModel::Field::quantity;
    mutable QPointer<QLineEdit> m_open;
};
