/*
 * Builds the screen that records a new sale or changes a stored one. The screen shows a title bar,
 * a product grid, the cart lines, the totals and a save area that switches between a button and a
 * progress ring. All of these draw from the shared cart provider, and redrawCart refreshes them
 * whenever the cart changes. A tapped product passes a stock check before it is added. Recording a
 * new sale first asks for a customer, then sends the sale; changing a stored sale sends it at
 * once. After a success the cart is cleared, the affected lists reload, and the screen gives way
 * to the sale's detail view. The flags m_saving and m_choosingCustomer keep these steps from
 * overlapping.
 */
#include "views/actions/ajout_vente_view.h"

#include "core/provider_scope.h"
#include "core/text_forms.h"
#include "providers/cart_provider.h"
#include "providers/product_provider.h"
#include "providers/roles.h"
#include "providers/user_roles_provider.h"
#include "views/actions/cart_section.h"
#include "views/actions/clientele_view.h"
#include "views/actions/sale_choice_dialog.h"
#include "views/actions/sale_product_area.h"
#include "views/actions/sale_title_bar.h"
#include "views/actions/sale_totals.h"
#include "views/actions/stock_check.h"
#include "views/actions/stock_sheet.h"
#include "views/constants.h"
#include "views/product/product_update.h"
#include "views/transaction/transaction_detail_view.h"
#include "views/widgets/icons.h"
#include "views/widgets/progress_ring.h"

#include <QFrame>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <utility>

using namespace Qt::StringLiterals;

namespace
{

// Dialog answers are carried as ints. An empty answer never equals proceed, so closing a dialog
// without a choice counts as staying.
enum Answer { stay = 0, proceed = 1 };

// Returns the quantity of the first cart line with this id, or 0 when there is none. For example,
// a line with id 5 at quantity 2 gives 2.
double cartQuantityOf(const CartState &cart, qint64 id)
{
    for (const CartItem &line : cart.items) {
        if (line.id == id)
            return line.quantity;
    }
    return 0;
}

} // namespace

AjoutVenteView::AjoutVenteView(
    ProviderScope &scope, std::optional<Transaction> stored, QWidget *parent)
    : Screen(parent)
    , m_scope(scope)
    , m_cart(cartProvider(scope))
    , m_stored(std::move(stored))
{
    setAccessibleName(u"Ajouter une vente"_s);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    ProductNotifier &catalogue = productProvider(scope);
    UserRolesHolder &roles = userRolesProvider(scope);

    m_titleBar = new SaleTitleBar;
    m_productArea = new SaleProductArea(catalogue, scope.context());
    m_cartSection = new CartSection(m_cart);
    m_totals = new SaleTotals(m_cart);

    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: #E5E7EB;"_s);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(12, 0, 12, 12);
    content->setSpacing(8);
    content->addWidget(m_productArea, 1);
    content->addWidget(divider);
    content->addWidget(m_cartSection);
    content->addWidget(m_totals);
    content->addWidget(buildSaveArea());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addLayout(content, 1);

    connect(m_titleBar, &SaleTitleBar::backRequested, this, [this] {
        if (navigator())
            navigator()->back();
    });
    connect(m_titleBar, &SaleTitleBar::searchChanged, m_productArea, &SaleProductArea::setQuery);
    connect(m_titleBar, &SaleTitleBar::addProductRequested, this, &AjoutVenteView::showLater);
    connect(m_productArea, &SaleProductArea::productTapped, this,
        [this](const Product &product) { addProduct(product); });
    connect(m_cartSection, &CartSection::totalsNeedSync, this, &AjoutVenteView::syncTotalsOnly);
    connect(m_cartSection, &CartSection::fieldsNeedSync, this,
        &AjoutVenteView::syncControllersFromCart);
    connect(m_cartSection, &CartSection::clearRequested, this, [this] { confirmClearCart(); });

    // Redraws follow provider changes from now on; the two calls below draw the state that is
    // already there.
    connect(&catalogue, &StateHolderBase::changed, m_productArea, &SaleProductArea::showCatalogue);
    connect(&roles, &StateHolderBase::changed, this, &AjoutVenteView::redrawRoles);
    connect(&m_cart, &StateHolderBase::changed, this, &AjoutVenteView::redrawCart);
    redrawRoles();
    redrawCart();

    // Only an empty cart takes the stored sale's lines, so a cart kept from an earlier visit wins.
    // The sync call below then writes the cart into the fields on either path.
    if (m_stored && m_cart.state().isEmpty())
        loadTransactionIntoCart(*m_stored);
    syncControllersFromCart();
}

AjoutVenteView::~AjoutVenteView() = default;

StockSheet *AjoutVenteView::stockSheet() const
{
    return m_stockSheet;
}

// Page 0 of the stacked area is the button and page 1 is the ring; setSaving switches between
// them. Both pages share the fixed height of 50 px, so the layout does not move.
QWidget *AjoutVenteView::buildSaveArea()
{
    m_save = new QPushButton(u"Enregistrer la Vente"_s);
    m_save->setIcon(tintedIcon(u"shopping_cart"_s, Qt::white, 20));
    m_save->setIconSize(QSize(20, 20));
    m_save->setFixedHeight(50);
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setStyleSheet(u"QPushButton { background: %1; color: white; border: none; "
                          "border-radius: 10px; font-size: 16px; font-weight: 700; } "
                          "QPushButton:hover { background: #15803D; } "
                          "QPushButton:focus { border: 2px solid %2; } "
                          "QPushButton:disabled { background: #D1D5DB; color: #6B7280; }"_s.arg(
                              AppColors::brandGreen.name(), AppColors::textDark.name()));
    // The returned task is dropped here; recordPressed itself refuses to start again while a save
    // or a customer choice is under way.
    connect(m_save, &QPushButton::clicked, this, [this] { recordPressed(); });

    m_savingRing = new ProgressRing(36);
    m_savingRing->setColour(QColor(0xFF, 0x98, 0x00));
    auto *ringBox = new QWidget;
    auto *ringLayout = new QVBoxLayout(ringBox);
    ringLayout->setContentsMargins(0, 0, 0, 0);
    ringLayout->addWidget(m_savingRing, 0, Qt::AlignCenter);

    m_saveArea = new QStackedWidget;
    m_saveArea->setFixedHeight(50);
    m_saveArea->addWidget(m_save);
    m_saveArea->addWidget(ringBox);
    return m_saveArea;
}

void AjoutVenteView::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    // The grid keeps the larger share of the height; more lines than fit scroll.
    m_cartSection->setLinesHeightLimit(int(height() * 0.32));
}

void AjoutVenteView::redrawRoles()
{
    m_titleBar->setManager(hasRole(userRolesProvider(m_scope).state(), Profiles::manager()));
}

void AjoutVenteView::redrawCart()
{
    const CartState &cart = m_cart.state();
    m_titleBar->setLineCount(cart.itemCount());
    m_productArea->showCart(cart);
    m_cartSection->showCart(cart);
    m_totals->showCart(cart);
    // Saving is possible only when the cart has at least one line.
    m_save->setEnabled(!cart.isEmpty());
}

void AjoutVenteView::syncControllersFromCart()
{
    m_cartSection->syncFieldsFromCart();
    m_totals->syncFromCart(m_cart.state());
}

// Unlike syncControllersFromCart, this leaves the cart section's fields as they are and refreshes
// only the totals.
void AjoutVenteView::syncTotalsOnly()
{
    m_totals->syncTotalsOnly(m_cart.state());
}

void AjoutVenteView::loadTransactionIntoCart(const Transaction &sale)
{
    // Converts the stored details into the JSON line form loadFromTransaction takes, with the keys
    // id, name, quantity, unitPrice and purchasePrice. Quantity is read with 1.0 passed to
    // parseDecimal, and prices with 0.0.
    nlohmann::json lines = nlohmann::json::array();
    for (const TransactionDetail &detail : sale.details) {
        const std::optional<Product> &product = detail.product;
        nlohmann::json line;
        // A line whose product is gone keeps its amounts under id 0: changing the sale must not
        // silently drop it.
        line["id"] = product && product->id ? nlohmann::json(*product->id) : nlohmann::json();
        line["name"] = (product ? product->name.value_or(QString()) : QString()).toStdString();
        line["quantity"] = TextForms::parseDecimal(detail.quantity.value_or(QString()), 1.0);
        line["unitPrice"] = TextForms::parseDecimal(detail.unitPrice, 0.0);
        line["purchasePrice"] = TextForms::parseDecimal(detail.purchasePrice, 0.0);
        lines.push_back(std::move(line));
    }
    m_cart.loadFromTransaction(lines);
    // Only a "pending" sale marks the cart unpaid; any other status leaves the paid flag as
    // loadFromTransaction set it.
    if (sale.paymentStatus == u"pending"_s)
        m_cart.setIsPaid(false);
}

// An empty cart leaves at once. Otherwise only the "Quitter quand même" choice returns true, and a
// dismissed dialog returns false.
QCoro::Task<bool> AjoutVenteView::confirmBack()
{
    const CartState &cart = m_cart.state();
    if (cart.isEmpty())
        co_return true;
    auto *dialog = new SaleChoiceDialog(u"Panier non vide"_s,
        u"Vous avez "_s + SaleTitleBar::articlesText(cart.itemCount())
            + u" dans votre panier.\n\nVotre sélection sera conservée si vous revenez sur cette page."_s,
        this);
    dialog->setTitleIcon(u"warning"_s, QColor(0xFF, 0x98, 0x00));
    dialog->addChoice(u"Rester"_s, stay, SaleChoiceDialog::Look::bold);
    dialog->addChoice(u"Quitter quand même"_s, proceed, SaleChoiceDialog::Look::grey);
    const std::optional<int> answer = co_await Dialogs::ask<int>(dialog);
    co_return answer == proceed;
}

QCoro::Task<> AjoutVenteView::addProduct(Product product)
{
    // The view may be deleted while the stock dialog is awaited, so self is checked before any
    // member is used.
    const QPointer<AjoutVenteView> self(this);
    const qint64 id = product.id.value_or(0);
    // Stock is checked for the quantity the cart would hold after this tap. For example, 2 already
    // in the cart means 3 are checked.
    const double requested = cartQuantityOf(m_cart.state(), id) + 1;
    const StockAnswer answer = co_await checkStock(this, product, requested);
    if (!self)
        co_return;
    // adjustStock opens the stock sheet instead of adding. Any other answer except allowed adds
    // nothing.
    if (answer == StockAnswer::adjustStock) {
        openStockSheet(product);
        co_return;
    }
    if (answer != StockAnswer::allowed)
        co_return;
    // A product without an id is added under id 0. Prices are read from the product's texts.
    m_cart.addItem(id, product.name.value_or(QString()),
        TextForms::parseDecimal(product.purchasePrice, 0.0),
        TextForms::parseDecimal(product.price, 0.0));
    syncControllersFromCart();
}

QCoro::Task<> AjoutVenteView::openStockSheet(Product product)
{
    // While m_stockSheet is set, tapping another short product does not open a second sheet.
    if (m_stockSheet)
        co_return;
    auto *sheet = new StockSheet(std::move(product));
    m_stockSheet = sheet;
    connect(sheet, &StockSheet::raiseRequested, this,
        [this, sheet] { updateProductStock(QPointer<StockSheet>(sheet)); });
    co_await sheet->openAny(this);
}

QCoro::Task<> AjoutVenteView::updateProductStock(QPointer<StockSheet> sheet)
{
    // This shares m_saving and the ring with sale recording, so it is ignored while either kind of
    // save runs.
    if (!sheet || m_saving)
        co_return;
    const QPointer<AjoutVenteView> self(this);
    // Product and texts are copied before the await, because the sheet may be gone afterwards.
    const Product product = sheet->product();
    const ProductEditTexts texts = sheet->texts();
    setSaving(true);
    sheet->setBusy(true);
    const ApiResponse<Product> result
        = co_await sendProductUpdate(m_scope.context(), product, texts);
    if (!self)
        co_return;
    setSaving(false);
    // The sheet may close during the request, so it is checked again before each use.
    if (sheet)
        sheet->setBusy(false);
    if (result.error) {
        showFailure(*result.error);
        co_return;
    }
    // The catalogue reloads so the grid shows the new stock. The sheet is finished only on
    // success; after a failure it stays open with its texts.
    productProvider(m_scope).getAllProducts();
    showSuccess(result.messageText());
    if (sheet)
        sheet->finish(true);
}

QCoro::Task<> AjoutVenteView::confirmClearCart()
{
    const QPointer<AjoutVenteView> self(this);
    auto *dialog = new SaleChoiceDialog(
        u"Vider le panier ?"_s, u"Cette action supprimera tous les produits sélectionnés."_s, this);
    dialog->addChoice(u"Annuler"_s, stay);
    dialog->addChoice(u"Vider"_s, proceed, SaleChoiceDialog::Look::red);
    const std::optional<int> answer = co_await Dialogs::ask<int>(dialog);
    // The cart is emptied only on an explicit "Vider"; dismissing the dialog keeps it.
    if (!self || answer != proceed)
        co_return;
    m_cart.clear();
    // The line fields are discarded, then the totals are redrawn from the now empty cart.
    m_cartSection->discardAllFields();
    m_totals->syncFromCart(m_cart.state());
}

QCoro::Task<> AjoutVenteView::recordPressed()
{
    // m_choosingCustomer stops a second customer picker from being pushed while the first is still
    // open.
    if (m_saving || m_choosingCustomer)
        co_return;
    // Changing a stored sale skips the customer picker and sends the change straight away.
    if (m_stored) {
        co_await saveUpdateSale();
        co_return;
    }
    if (!navigator())
        co_return;
    const QPointer<AjoutVenteView> self(this);
    m_choosingCustomer = true;
    const std::optional<ClientChoice> customer = co_await navigator()->pushForResult<ClientChoice>(
        new ClienteleView(m_scope, ClienteleView::transactionMode()));
    if (!self)
        co_return;
    m_choosingCustomer = false;
    // Leaving the picker without a choice saves nothing and keeps the cart.
    if (!customer)
        co_return;
    co_await saveSale(*customer);
}

QCoro::Task<> AjoutVenteView::saveSale(ClientChoice customer)
{
    // The cart is copied, so what is sent does not change if the provider is cleared meanwhile.
    const CartState cart = m_cart.state();
    // startSaving switches the save area to the ring before it reads the amounts.
    const std::optional<SaleAmounts> read = startSaving(cart);
    if (!read)
        co_return;
    const SaleAmounts amounts = *read;
    const QPointer<AjoutVenteView> self(this);
    // The scope is guarded separately from the view, so the cleanup below can still run after the
    // view is gone.
    const QPointer<ProviderScope> scope(&m_scope);
    const ApiResponse<Transaction> result
        = co_await sendNewSale(m_scope.context(), cart, customer, amounts);
    if (self)
        setSaving(false);
    if (result.error) {
        if (self)
            showFailure(*result.error);
        co_return;
    }
    // The sale is on the server: whatever became of the screen meanwhile, the cart must not
    // offer it for recording a second time, and the lists it changed must load again.
    if (!scope)
        co_return;
    const Transaction recorded = result.data.value_or(Transaction());
    cartProvider(*scope).clear();
    if (self)
        keepRecorded(recorded);
    // The flags tell the reload whether a new customer was entered (no client id) and whether the
    // sale leaves debt.
    co_await reloadAfterNewSale(scope, !customer.clientId, amounts.leavesDebt());
    // The screen navigates only if it still exists and is still the current screen; otherwise the
    // user has already moved on.
    if (!self || !scope || !navigator() || navigator()->current() != this)
        co_return;
    showSuccess(result.messageText());
    // The recorded id is narrowed to int, and 0 is used when the answer carried no transaction.
    navigator()->replace(new TransactionDetailView(*scope, int(recorded.id.value_or(0))));
}

QCoro::Task<> AjoutVenteView::saveUpdateSale()
{
    const CartState cart = m_cart.state();
    const std::optional<SaleAmounts> read = startSaving(cart);
    if (!read)
        co_return;
    const SaleAmounts amounts = *read;
    const Transaction stored = m_stored.value_or(Transaction());
    const QPointer<AjoutVenteView> self(this);
    const QPointer<ProviderScope> scope(&m_scope);
    const ApiResponse<Transaction> result
        = co_await sendSaleChange(m_scope.context(), cart, stored, amounts);
    if (self)
        setSaving(false);
    if (result.error) {
        if (self)
            showFailure(*result.error);
        co_return;
    }
    if (!scope)
        co_return;
    const Transaction recorded = result.data.value_or(Transaction());
    cartProvider(*scope).clear();
    // Unlike the new-sale path, this is called without co_await, so the success notice does not
    // wait for it.
    reloadAfterSaleChange(*scope);
    if (!self)
        co_return;
    keepRecorded(recorded);
    showSuccess(result.messageText());
    if (navigator() && navigator()->current() == this)
        navigator()->replace(new TransactionDetailView(m_scope, int(recorded.id.value_or(0))));
}

void AjoutVenteView::setSaving(bool saving)
{
    m_saving = saving;
    m_saveArea->setCurrentIndex(saving ? 1 : 0);
}

void AjoutVenteView::keepRecorded(const Transaction &recorded)
{
    // Keeps the server's answer, discards the field texts, and redraws the fields from the cleared
    // cart.
    m_recorded = recorded;
    m_cartSection->discardAllFields();
    syncControllersFromCart();
}

std::optional<SaleAmounts> AjoutVenteView::startSaving(const CartState &cart)
{
    setSaving(true);
    if (cart.isEmpty()) {
        showPlainNotice(u"Veuillez ajouter des produits à la vente."_s);
        setSaving(false);
        return std::nullopt;
    }
    // The amounts come from the totals' texts for the amount to pay and the paid amount, together
    // with the cart.
    return SaleAmounts::read(cart, m_totals->amountToPayText(), m_totals->paidText());
}

void AjoutVenteView::showPlainNotice(const QString &text)
{
    simpleNoticeBarMethod(this, text, Qt::white, AppColors::noticeBlack);
}

void AjoutVenteView::showSuccess(const QString &text)
{
    simpleNoticeBarMethod(this, text, AppColors::noticeGreen, AppColors::noticeBlack);
}

void AjoutVenteView::showFailure(const QString &text)
{
    simpleNoticeBarMethod(this, text, AppColors::noticeRed, AppColors::noticeBlack);
}

void AjoutVenteView::showLater()
{
    // The add-product button shows this notice in reversed colours, so nothing is added through
    // it.
    simpleNoticeBarMethod(
        this, u"Bientôt disponible"_s, AppColors::noticeBlack, AppColors::noticeAmber);
}
