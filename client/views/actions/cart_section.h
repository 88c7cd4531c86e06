#pragma once

// The cart part of the sale screen: the header "Produits sélectionnés" with "Vider", and the cart
// lines with their quantity and unit-price fields (or "Aucun produit sélectionné."). It applies
// the rules of the line fields to the cart:
// - a typed quantity (1/2, 0.25, 3...) greater than 0 is set at once; anything else waits for
//   Enter, which turns it into 1;
// - a typed unit price that reads and is not negative is set at once; Enter turns a negative one
//   into 0;
// - the minus takes one unit off, the bin removes the line and its fields.
// Typing in a field only refreshes the amount fields (totalsNeedSync), so the text being typed is
// not disturbed; taking units off or removing a line rewrites every field (fieldsNeedSync).

#include "models/cart_state.h"
#include "views/actions/cart_lines_model.h"

#include <QWidget>

class CartLineDelegate;
class CartNotifier;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

class CartSection : public QWidget
{
    Q_OBJECT
public:
    CartSection(CartNotifier &cart, QWidget *parent = nullptr);

    // Redraws from the cart: the lines, "Vider" and the empty text.
    void showCart(const CartState &cart);
    // Writes every line's quantity and unit price into its fields (creating missing ones).
    void syncFieldsFromCart();
    void discardAllFields();
    // The lines never take more height than this; more lines scroll.
    void setLinesHeightLimit(int height);

    CartLinesModel *model() const { return m_model; }
    CartLineDelegate *delegate() const { return m_delegate; }
    QListView *linesView() const { return m_lines; }
    QPushButton *clearButton() const { return m_clear; }
    QLabel *emptyLabel() const { return m_empty; }
    QWidget *currentBody() const;

Q_SIGNALS:
    void totalsNeedSync();
    void fieldsNeedSync();
    void clearRequested();

private:
    void onFieldEdited(qint64 id, CartLinesModel::Field field, const QString &text);
    void onEntryCompleted(qint64 id, CartLinesModel::Field field);
    void takeOne(qint64 id);
    void removeLine(qint64 id);
    void fitHeight();

    CartNotifier &m_cart;
    CartLinesModel *m_model;
    CartLineDelegate *m_delegate = nullptr;
    QListView *m_lines;
    QPushButton *m_clear;
    QLabel *m_empty;
    QStackedWidget *m_body;
    int m_heightLimit = 0;
};
