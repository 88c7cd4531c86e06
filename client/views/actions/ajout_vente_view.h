#pragma once

// The point-of-sale screen: the shop's catalogue as a searchable grid (each tap adds one unit to
// the cart after a stock check), the cart lines with their quantity and unit-price fields, the
// totals with the discount and the amount paid, and the button that records the sale. Opened
// without a stored sale it enters a new sale; opened with a stored sale it changes that sale's
// lines (loaded into the cart only when the cart is empty: a sale left in progress wins). The
// cart outlives the screen: leaving keeps the sale in progress, recording empties it.
//
// The screen redraws from three holders: the user's roles (the manager's "Produit" button), the
// catalogue and the cart. It keeps the texts of its fields itself; the cart keeps the amounts.

#include "core/navigator.h"
#include "models/product.h"
#include "models/transaction.h"
#include "views/actions/client_choice.h"
#include "views/actions/sale_recording.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class CartNotifier;
class CartSection;
class ProgressRing;
class ProviderScope;
class QPushButton;
class QStackedWidget;
class SaleProductArea;
class SaleTitleBar;
class SaleTotals;
class StockSheet;

class AjoutVenteView : public Screen
{
    Q_OBJECT
public:
    explicit AjoutVenteView(ProviderScope &scope, std::optional<Transaction> stored = std::nullopt,
        QWidget *parent = nullptr);
    ~AjoutVenteView() override;

    // Asks before leaving a screen whose cart still holds lines; the cart is kept either way.
    QCoro::Task<bool> confirmBack() override;

    // The screen's actions, as its controls run them.
    QCoro::Task<> addProduct(Product product);
    QCoro::Task<> openStockSheet(Product product);
    QCoro::Task<> confirmClearCart();
    // "Enregistrer la Vente": the customer picker then saveSale for a new sale, saveUpdateSale
    // for a stored one.
    QCoro::Task<> recordPressed();
    QCoro::Task<> saveSale(ClientChoice customer);
    QCoro::Task<> saveUpdateSale();

    // Copies the cart into every field, or into the three amount fields only (leaving the text
    // being typed in a line alone).
    void syncControllersFromCart();
    void syncTotalsOnly();

    bool isSaving() const { return m_saving; }
    const std::optional<Transaction> &storedSale() const { return m_stored; }
    const std::optional<Transaction> &recordedSale() const { return m_recorded; }

    // What the screen is made of, for its tests.
    SaleTitleBar *titleBar() const { return m_titleBar; }
    SaleProductArea *productArea() const { return m_productArea; }
    CartSection *cartSection() const { return m_cartSection; }
    SaleTotals *totals() const { return m_totals; }
    QPushButton *saveButton() const { return m_save; }
    ProgressRing *savingRing() const { return m_savingRing; }
    // The stock sheet while it is open.
    StockSheet *stockSheet() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildSaveArea();
    void redrawRoles();
    void redrawCart();
    void loadTransactionIntoCart(const Transaction &sale);
    void setSaving(bool saving);
    // Saving goes on and the amounts to record are read; on an empty cart the plain notice shows
    // instead, saving goes off again and nothing is given.
    std::optional<SaleAmounts> startSaving(const CartState &cart);
    // After a recording the server accepted (the cart already emptied): keeps the recorded sale
    // and clears the fields' texts.
    void keepRecorded(const Transaction &recorded);
    void showPlainNotice(const QString &text);
    void showSuccess(const QString &text);
    void showFailure(const QString &text);
    void showLater();
    QCoro::Task<> updateProductStock(QPointer<StockSheet> sheet);

    ProviderScope &m_scope;
    CartNotifier &m_cart;
    std::optional<Transaction> m_stored;
    std::optional<Transaction> m_recorded;
    bool m_saving = false;
    bool m_choosingCustomer = false;

    SaleTitleBar *m_titleBar = nullptr;
    SaleProductArea *m_productArea = nullptr;
    CartSection *m_cartSection = nullptr;
    SaleTotals *m_totals = nullptr;
    QStackedWidget *m_saveArea = nullptr;
    QPushButton *m_save = nullptr;
    ProgressRing *m_savingRing = nullptr;
    QPointer<StockSheet> m_stockSheet;
};
