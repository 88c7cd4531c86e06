/*
 * Builds the catalogue screen and keeps it in step with two holders. The products holder picks the
 * page of a stacked body: a loading ring, a failure text with an optional reconnect item, or the
 * grid. The roles holder shows or hides the parts meant for managers. Typing in the search field
 * sets ProductListModel's query. A filter on the grid reruns layoutCells on each resize, so the
 * three cells of a row always share the width. Reconnect logs the user out and hands over to the
 * sign-in screen.
 */
#include "views/product/produits_view.h"

#include "core/provider_scope.h"
#include "platform/network_images.h"
#include "providers/product_provider.h"
#include "providers/roles.h"
#include "providers/user_provider.h"
#include "providers/user_roles_provider.h"
#include "services/api_response.h"
#include "views/actions/pull_down_reload.h"
#include "views/auth/login_view.h"
#include "views/constants.h"
#include "views/product/catalogue_colors.h"
#include "views/product/product_cell_delegate.h"
#include "views/product/product_list_model.h"
#include "views/widgets/icons.h"
#include "views/widgets/menu_item.h"
#include "views/widgets/progress_ring.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{

constexpr int columns = 3;
constexpr int spacing = 8; // between rows and columns
// This is the full outer margin. The list view's own spacing supplies 8 of it, so buildGridArea
// adds only the other 8 around the grid.
constexpr int around = 16; // around the grid
// Cells are taller than wide: the height is the width divided by 0.75, so a cell 117 px wide is
// 156 px tall.
constexpr qreal widthPerHeight = 0.75;
constexpr int searchHeight = 40;

QString comingSoon()
{
    return u"Bientôt disponible"_s;
}

} // namespace

// Both slots touch widgets created above, so the connections and the two first redraws must come
// after the body is built. The redraws run once by hand so the screen shows the holders' current
// states at once.
ProduitsView::ProduitsView(ProviderScope &scope, QWidget *parent)
    : Screen(parent)
    , m_scope(scope)
    , m_products(productProvider(scope))
    , m_roles(userRolesProvider(scope))
{
    setAccessibleName(u"Produits"_s);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_loading = new QWidget;
    auto *loadingLayout = new QVBoxLayout(m_loading);
    auto *ring = new ProgressRing(36);
    ring->setColour(CatalogueColors::orange);
    loadingLayout->addWidget(ring, 0, Qt::AlignCenter);

    m_body = new QStackedWidget;
    // The order of the pages does not matter, because redraw and showReadyBody always select a
    // page by widget, not by index.
    m_body->addWidget(m_loading);
    m_body->addWidget(buildFailureView());
    m_body->addWidget(buildGridArea());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBar());
    layout->addWidget(m_body, 1);

    connect(&m_products, &StateHolderBase::changed, this, &ProduitsView::redraw);
    connect(&m_roles, &StateHolderBase::changed, this, &ProduitsView::redrawRoles);
    redrawRoles();
    redraw();
}

QWidget *ProduitsView::buildTopBar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(8);

    QToolButton *back = iconToolButton(u"arrow_back"_s, AppColors::textDark, u"Retour"_s);
    // navigator() can be null when the screen is not inside a navigator, so the back button checks
    // it before use.
    connect(back, &QToolButton::clicked, this, [this] {
        if (navigator())
            navigator()->back();
    });
    row->addWidget(back);

    // The search field: a light grey box without border, the clear cross or the search icon at
    // its right end.
    auto *box = new QFrame;
    box->setObjectName(u"produitsSearchBox"_s);
    box->setFixedHeight(searchHeight);
    box->setStyleSheet(
        u"#produitsSearchBox { background: %1; border: none; border-radius: 8px; }"_s.arg(
            CatalogueColors::pictureBox.name()));
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 0, 4, 0);
    boxRow->setSpacing(0);
    m_search = new QLineEdit;
    m_search->setFrame(false);
    m_search->setPlaceholderText(u"Recherche..."_s);
    m_search->setAccessibleName(u"Recherche..."_s);
    m_search->setStyleSheet(u"QLineEdit { background: transparent; border: none; }"_s);
    connect(m_search, &QLineEdit::textChanged, this, &ProduitsView::onSearchChanged);
    boxRow->addWidget(m_search, 1);

    m_clear = iconToolButton(u"close"_s, CatalogueColors::pink, u"Effacer la recherche"_s);
    connect(m_clear, &QToolButton::clicked, this, &ProduitsView::clearSearch);
    boxRow->addWidget(m_clear);
    m_searchIcon = iconToolButton(u"search"_s, CatalogueColors::teal, u"Rechercher"_s);
    // The icon takes no focus itself. A click on it passes the focus on to the search field.
    m_searchIcon->setFocusPolicy(Qt::NoFocus);
    connect(m_searchIcon, &QToolButton::clicked, m_search, [this] { m_search->setFocus(); });
    boxRow->addWidget(m_searchIcon);
    // The cross starts hidden because the field starts empty. onSearchChanged swaps it with the
    // search icon from then on.
    m_clear->hide();
    row->addWidget(box, 1);

    m_addProduct = new QToolButton;
    m_addProduct->setText(u"Produit"_s);
    m_addProduct->setAccessibleName(u"Produit"_s);
    m_addProduct->setIcon(tintedIcon(u"add"_s, CatalogueColors::teal, 20));
    m_addProduct->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_addProduct->setAutoRaise(true);
    m_addProduct->setCursor(Qt::PointingHandCursor);
    m_addProduct->setStyleSheet(
        u"QToolButton { color: %1; font-weight: 600; }"_s.arg(CatalogueColors::teal.name()));
    connect(m_addProduct, &QToolButton::clicked, this, &ProduitsView::openAddProduct);
    row->addWidget(m_addProduct);
    return bar;
}

QWidget *ProduitsView::buildFailureView()
{
    m_failure = new QWidget;
    auto *column = new QVBoxLayout(m_failure);
    column->setContentsMargins(16, 16, 16, 16);
    column->addStretch(1);
    m_message = new QLabel;
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    column->addWidget(m_message);
    m_reconnect = new MenuItem(u"logout"_s, u"Reconnectez-vous"_s, [this] { reconnect(); });
    column->addWidget(m_reconnect);
    column->addStretch(1);
    return m_failure;
}

QWidget *ProduitsView::buildGridArea()
{
    m_model = new ProductListModel(this);
    m_grid = new QListView;
    m_grid->setModel(m_model);
    AppContext &context = m_scope.context();
    m_delegate = new ProductCellDelegate(*context.settings, context.images, m_grid);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setFlow(QListView::LeftToRight);
    m_grid->setWrapping(true);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Static);
    m_grid->setUniformItemSizes(true);
    m_grid->setSpacing(spacing);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setMouseTracking(true);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->verticalScrollBar()->setSingleStep(24);
    m_grid->setAccessibleName(u"Liste des produits"_s);
    // This filter lets layoutCells run after every resize of the grid.
    m_grid->installEventFilter(this);

    m_pull = new PullDownReload(m_grid);
    connect(m_pull, &PullDownReload::reloadRequested, this, &ProduitsView::reload);
    // A keyboard activation lands in the same handler as a click, so both act like a tap.
    connect(m_grid, &QListView::clicked, this, &ProduitsView::onProductTapped);
    connect(m_grid, &QListView::activated, this, &ProduitsView::onProductTapped);

    // The empty text lies on the grid's viewport: pulling it down still reloads.
    m_empty = new QLabel(u"Aucun produit trouvé"_s);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *emptyLayout = new QVBoxLayout(m_grid->viewport());
    emptyLayout->addWidget(m_empty, 0, Qt::AlignCenter);
    m_empty->hide();

    // The list view puts its spacing around the cells as well as between them; the rest of the
    // space around the grid is this margin.
    m_gridArea = new QWidget;
    auto *areaLayout = new QVBoxLayout(m_gridArea);
    // 16 - 8 = 8 px on the top and sides. The bottom gets no margin.
    const int margin = around - spacing;
    areaLayout->setContentsMargins(margin, margin, margin, 0);
    areaLayout->addWidget(m_grid);
    return m_gridArea;
}

bool ProduitsView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::Resize)
        layoutCells();
    // Every event is passed on after the check, so the grid still handles its own resize.
    return Screen::eventFilter(watched, event);
}

// Example: with a 400 px grid, no frame and a 16 px scroll bar, usable is 384, the width is (384 -
// 4 × 8) / 3 = 117 and the height is round(117 / 0.75) = 156. std::max keeps both sizes at 1 or
// more when the grid is very narrow.
void ProduitsView::layoutCells()
{
    // Room is kept for the scroll bar whether it shows or not: the cells keep their size when a
    // search brings it or takes it away, so the layout never swings between the two.
    const int scrollBar = m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int frame = 2 * m_grid->frameWidth();
    const int usable = m_grid->width() - frame - scrollBar;
    const int width = std::max(1, (usable - (columns + 1) * spacing) / columns);
    const int height = std::max(1, qRound(width / widthPerHeight));
    // When only the height changes, or the width moves by less than a cell step, the cell size
    // stays the same and no relayout is done.
    if (m_delegate->cellSize() == QSize(width, height))
        return;
    m_delegate->setCellSize(QSize(width, height));
    // Forces the view to ask the delegate for the new size again; changing the delegate alone does
    // not relayout the items.
    m_grid->doItemsLayout();
}

QWidget *ProduitsView::currentBody() const
{
    return m_body->currentWidget();
}

QString ProduitsView::query() const
{
    return m_model->query();
}

void ProduitsView::onSearchChanged()
{
    const bool typed = !m_search->text().isEmpty();
    m_clear->setVisible(typed);
    m_searchIcon->setVisible(!typed);
    m_model->setQuery(m_search->text().toLower());
    // Filtering changes the row count without any redraw, so the empty label is updated here as
    // well.
    m_empty->setVisible(m_model->rowCount() == 0);
}

void ProduitsView::clearSearch()
{
    m_search->clear();
    m_search->clearFocus();
    onSearchChanged();
}

void ProduitsView::redrawRoles()
{
    // The manager profile controls both the add button and the stock disc drawn by the delegate.
    const bool manager = hasRole(m_roles.state(), Profiles::manager());
    m_addProduct->setVisible(manager);
    m_delegate->setShowStock(manager);
    // Changing the delegate does not notify the view, so the cells are repainted here by hand.
    m_grid->viewport()->update();
}

void ProduitsView::redraw()
{
    const auto &state = m_products.state();
    // Loading is checked before the error, so a reload hides an old error behind the ring.
    if (state.isLoading()) {
        m_body->setCurrentWidget(m_loading);
        return;
    }
    if (state.hasError()) {
        m_message->setText(u"Erreur: "_s + state.error());
        // The reconnect item shows only when the error text equals the unauthorized text exactly.
        // Any other error shows the message alone.
        m_reconnect->setVisible(state.error() == ServiceTexts::unauthorized());
        m_body->setCurrentWidget(m_failure);
        return;
    }
    // The model gets the whole catalogue and keeps the current query, so a search typed earlier
    // still applies after a reload.
    m_model->setCatalogue(state.value());
    showReadyBody();
}

void ProduitsView::showReadyBody()
{
    m_empty->setVisible(m_model->rowCount() == 0);
    m_body->setCurrentWidget(m_gridArea);
    // Recomputes the cell size now that the grid is the page on show. If the size is unchanged,
    // layoutCells returns early.
    layoutCells();
}

void ProduitsView::reload()
{
    // Not awaited: the list passes through loading again and the screen follows the holder.
    if (NetworkImages *images = m_scope.context().images)
        images->forgetFailures();
    m_products.getAllProducts();
}

void ProduitsView::showNotice(const QString &text)
{
    simpleNoticeBarMethod(this, text, AppColors::noticeBlack, AppColors::noticeAmber);
}

void ProduitsView::openAddProduct()
{
    // The screen that adds a product comes with the catalogue's editing tools.
    showNotice(comingSoon());
}

void ProduitsView::onProductTapped(const QModelIndex &index)
{
    // A release that ends a pull-down gesture also arrives as a click, and it must not count as a
    // tap.
    if (!index.isValid() || m_pull->pulled())
        return;
    // Without an id there is no detail to open.
    if (!index.data(ProductListModel::IdRole).isValid())
        return;
    showNotice(comingSoon());
}

QCoro::Task<> ProduitsView::reconnect()
{
    // Guards against a second tap while the logout is still pending, so only one logout runs.
    if (m_signingOut)
        co_return;
    m_signingOut = true;
    // The screen can be deleted while the logout is awaited. The QPointer catches that before any
    // member is touched again.
    const QPointer<ProduitsView> self(this);
    ProviderScope &scope = m_scope;
    co_await userProvider(scope).logoutUser();
    if (!self)
        co_return;
    m_signingOut = false;
    // The user may have left this screen during the logout. The history is replaced only if it is
    // still shown.
    if (navigator() && navigator()->isShown(this))
        navigator()->replaceAll(new LoginView(scope));
}
