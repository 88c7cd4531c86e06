#pragma once

// The catalogue browser: a searchable grid of the shop's products, three to a row, each with its
// first picture and its name. Managers also see each product's stock on a small disc and the
// "Produit" button that adds a product. A tap on a product opens its detail screen.
//
// The screen follows the catalogue holder (loading, failed, ready) and the user's profiles, and
// redraws whenever either changes. The search is applied at each keystroke, in lower case and
// untrimmed, over the whole catalogue.

#include "core/navigator.h"

#include <QCoro/QCoroTask>
#include <QString>

class MenuItem;
class ProductCellDelegate;
class ProductListModel;
class ProductNotifier;
class ProviderScope;
class PullDownReload;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QStackedWidget;
class QToolButton;
class UserRolesHolder;

class ProduitsView : public Screen
{
    Q_OBJECT
public:
    explicit ProduitsView(ProviderScope &scope, QWidget *parent = nullptr);

    // Takes the search field's text, lower-cased, as the query and filters the grid again.
    void onSearchChanged();
    QString query() const;

    // What the screen is made of, for its own tests.
    QLineEdit *searchField() const { return m_search; }
    QToolButton *clearButton() const { return m_clear; } // the pink cross, shown with text
    QToolButton *searchIcon() const { return m_searchIcon; } // the teal icon, shown when empty
    QToolButton *addProductButton() const { return m_addProduct; } // visible to managers only
    QListView *grid() const { return m_grid; }
    ProductListModel *shownProducts() const { return m_model; }
    ProductCellDelegate *cellDelegate() const { return m_delegate; }
    QLabel *messageLabel() const { return m_message; }
    QLabel *emptyLabel() const { return m_empty; } // "Aucun produit trouvé"
    MenuItem *reconnectItem() const { return m_reconnect; } // shown on "Autorisation requière"
    QWidget *currentBody() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTopBar();
    QWidget *buildFailureView();
    QWidget *buildGridArea();
    void redraw();
    void redrawRoles();
    void showReadyBody();
    void showNotice(const QString &text);
    void clearSearch();
    void reload();
    void openAddProduct();
    void onProductTapped(const QModelIndex &index);
    void layoutCells();
    QCoro::Task<> reconnect();

    ProviderScope &m_scope;
    ProductNotifier &m_products;
    UserRolesHolder &m_roles;
    QLineEdit *m_search = nullptr;
    QToolButton *m_clear = nullptr;
    QToolButton *m_searchIcon = nullptr;
    QToolButton *m_addProduct = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_failure = nullptr;
    QLabel *m_message = nullptr;
    MenuItem *m_reconnect = nullptr;
    QLabel *m_empty = nullptr; // over the grid, so that an empty grid can still be pulled
    QWidget *m_gridArea = nullptr; // the grid and its margin
    QListView *m_grid = nullptr;
    ProductListModel *m_model = nullptr;
    ProductCellDelegate *m_delegate = nullptr;
    PullDownReload *m_pull = nullptr;
    bool m_signingOut = false;
};
