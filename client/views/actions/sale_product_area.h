#pragma once

// The product area of the sale screen: the catalogue as a 3-column grid of cells 1.2 times as
// wide as high, narrowed by the search (products whose lower-case name contains it, in catalogue
// order). A progress ring while the catalogue loads, "Erreur: " and the error when it failed,
// "Aucun produit trouvé" when nothing matches. Pulling the grid down reloads the catalogue. A tap
// on a cell is handed to the screen (productTapped), which checks the stock and adds the unit.

#include "models/cart_state.h"
#include "models/product.h"

#include <QWidget>

class ProductListModel;
class ProductNotifier;
class PullDownReload;
class QLabel;
class QListView;
class QModelIndex;
class QStackedWidget;
class SaleProductDelegate;
struct AppContext;

class SaleProductArea : public QWidget
{
    Q_OBJECT
public:
    static constexpr int columns = 3;
    static constexpr double widthPerHeight = 1.2;

    SaleProductArea(ProductNotifier &catalogue, AppContext &context, QWidget *parent = nullptr);

    // Redraws from the catalogue's state.
    void showCatalogue();
    // Narrows the grid to the products whose lower-case name contains lowerCaseText.
    void setQuery(const QString &lowerCaseText);
    // Repaints the cart's quantities on the cells.
    void showCart(const CartState &cart);

    QListView *grid() const { return m_grid; }
    ProductListModel *model() const { return m_model; }
    SaleProductDelegate *delegate() const { return m_delegate; }
    QLabel *messageLabel() const { return m_message; }
    QLabel *emptyLabel() const { return m_empty; }
    QWidget *currentBody() const;

Q_SIGNALS:
    void productTapped(const Product &product);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutCells();
    void onCellTapped(const QModelIndex &index);

    ProductNotifier &m_catalogue;
    ProductListModel *m_model;
    QListView *m_grid;
    SaleProductDelegate *m_delegate;
    PullDownReload *m_pull;
    QStackedWidget *m_body;
    QWidget *m_loading;
    QLabel *m_message;
    QLabel *m_empty;
};
