/*
 * Builds the home screen as a scroll area holding the quick actions and the menu grid, with a
 * HomeHeader floating over its top. The scroll offset sets the header's extent, and fitPage makes
 * sure there is always enough scroll room to fold the header. The user and summary providers are
 * watched, so their changes redraw the title and the figures. Tiles and buttons push screens on
 * the navigator, open the WhatsApp support link, show a notice, or run the logout coroutine.
 */
#include "views/master_app.h"

#include "core/app_context.h"
#include "core/app_settings.h"
#include "core/dialogs.h"
#include "platform/support_links.h"
#include "platform/url_launcher.h"
#include "providers/transaction_provider.h"
#include "providers/user_provider.h"
#include "services/user/auth_service.h"
#include "views/actions/ajout_vente_view.h"
#include "views/app_colors.h"
#include "views/auth/login_view.h"
#include "views/cart_badge_button.h"
#include "views/constants.h"
#include "views/home/action_tile.h"
#include "views/home/actions_grid.h"
#include "views/home/home_header.h"
#include "views/home/home_palette.h"
#include "views/home/logout_dialog.h"
#include "views/home/quick_actions_row.h"
#include "views/product/produits_view.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{

constexpr int sideMargin = 16;
// How far the page scrolls before the header is down to its bar.
constexpr int collapseRange = HomeHeader::expandedHeight - HomeHeader::collapsedHeight;

QLabel *sectionTitle(const QString &text)
{
    auto *label = new QLabel(text);
    QFont titleFont = label->font();
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    label->setFont(titleFont);
    label->setStyleSheet(u"color: %1;"_s.arg(AppColors::textDark.name()));
    return label;
}

} // namespace

FirstView::FirstView(ProviderScope &scope, QWidget *parent)
    : Screen(parent)
    , m_scope(scope)
    , m_user(userProvider(scope))
    , m_summary(dashboardSummaryProvider(scope))
{
    setAccessibleName(u"Accueil"_s);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, HomePalette::page);
    setPalette(ground);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page is built first, so the header, created later as a direct child, can be raised above
    // it.
    layout->addWidget(buildPage());
    // Over the page, not in the layout: the page scrolls under it while it shrinks.
    buildHeader();

    connect(&m_user, &StateHolderBase::changed, this, &FirstView::redrawTitle);
    connect(m_summary.get(), &StateHolderBase::changed, this, &FirstView::redrawSummary);
    // Both are drawn once at the start, so the header shows the current state before any change
    // arrives.
    redrawTitle();
    redrawSummary();
}

FirstView::~FirstView() = default;

QWidget *FirstView::buildHeader()
{
    m_header = new HomeHeader(this);
    connect(m_header, &HomeHeader::refreshRequested, this, &FirstView::refresh);
    // Discarding the figures makes this screen, which reads them, load them again.
    connect(
        m_header, &HomeHeader::retryRequested, this, [this] { discardDashboardSummary(m_scope); });
    // The header is raised here and again on each resize, so it stays above the page, which is its
    // sibling.
    m_header->raise();
    return m_header;
}

QWidget *FirstView::buildPage()
{
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    // The content starts 180 + 16 pixels down, below the fully shown header.
    column->setContentsMargins(sideMargin, HomeHeader::expandedHeight + 16, sideMargin, 24);
    column->setSpacing(12);
    column->addWidget(sectionTitle(u"Actions rapides"_s));
    column->addWidget(buildQuickActions());
    column->addSpacing(8);
    column->addWidget(sectionTitle(u"Menu"_s));
    column->addWidget(buildActionsGrid());
    column->addStretch(1);

    m_page = new QScrollArea;
    m_page->setWidget(m_content);
    // The screen's light grey shows through the page (setWidget turned the filling on).
    m_content->setAutoFillBackground(false);
    m_page->setWidgetResizable(true);
    m_page->setFrameShape(QFrame::NoFrame);
    // The header covers the top of the page; a scroll bar would run under it. The wheel, the
    // keyboard and the pinned header tell where the page stands.
    m_page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_page->setAccessibleName(u"Page d'accueil"_s);
    m_page->viewport()->setAutoFillBackground(false);
    m_page->viewport()->installEventFilter(this);
    // Each scroll offset sets the header's extent through onScrolled.
    connect(m_page->verticalScrollBar(), &QScrollBar::valueChanged, this, &FirstView::onScrolled);
    return m_page;
}

QWidget *FirstView::buildQuickActions()
{
    m_cartButton = new CartBadgeButton(m_scope);
    connect(m_cartButton, &QAbstractButton::clicked, this,
        [this] { open(new AjoutVenteView(m_scope)); });
    m_purchaseButton
        = new BigActionButton(u"Nouvel achat"_s, u"shopping_bag"_s, AppColors::purchases);
    connect(m_purchaseButton, &QAbstractButton::clicked, this, &FirstView::comingSoon);
    return new QuickActionsRow(m_cartButton, m_purchaseButton);
}

ActionsGrid *FirstView::buildActionsGrid()
{
    // Every tile without a screen of its own shares this notice.
    const auto soon = [this] { comingSoon(); };
    const QList<ActionItem> items = {
        { u"monetization_on"_s, HomePalette::darkOrange, u"eMoney"_s, soon },
        { u"credit_card"_s, HomePalette::navy, u"Impayés"_s, soon },
        { u"bar_chart"_s, AppColors::brandGreen, u"Rapports"_s, soon },
        { u"category"_s, HomePalette::lightBlue, u"Catégories"_s, soon },
        { u"inventory_2"_s, HomePalette::blue, u"Produits"_s,
            [this] { open(new ProduitsView(m_scope)); } },
        { u"account_circle"_s, HomePalette::brown, u"Compte"_s, soon },
        { u"support_agent"_s, HomePalette::darkestOrange, u"Support"_s,
            [this] { openWhatsApp(); } },
        { u"logout"_s, HomePalette::darkRed, u"Déconnexion"_s, [this] { confirmLogout(); } },
    };
    m_grid = new ActionsGrid;
    m_grid->setAccessibleName(u"Menu"_s);
    // Tiles are added in list order, so the eight entries fill two rows of four, left to right.
    for (const ActionItem &item : items)
        m_grid->addTile(new ActionTile(item));
    return m_grid;
}

QList<ActionTile *> FirstView::tiles() const
{
    return m_grid->tiles();
}

// Returns the first tile whose label matches exactly, or nullptr when none does.
ActionTile *FirstView::tile(const QString &label) const
{
    for (ActionTile *candidate : m_grid->tiles()) {
        if (candidate->label() == label)
            return candidate;
    }
    return nullptr;
}

QString FirstView::titleFor(const AsyncValue<std::optional<User>> &user)
{
    // While the user is loading or has failed, the title is empty, so the bar shows nothing.
    if (!user.hasValue())
        return {};
    const std::optional<User> &signedIn = user.value();
    // A missing user, a missing name or a blank name falls back to the app's fixed title. Any
    // other name is shown untrimmed.
    if (!signedIn || !signedIn->name || signedIn->name->trimmed().isEmpty())
        return u"Tamsel Pro"_s;
    return *signedIn->name;
}

QString FirstView::supportText()
{
    return u"Bonjour, j'ai besoin d'aide dans l'utilisation de votre application tamsel."_s;
}

void FirstView::redrawTitle()
{
    m_header->setTitle(titleFor(m_user.state()));
}

void FirstView::redrawSummary()
{
    m_header->showSummary(m_summary->state());
}

void FirstView::refresh()
{
    // The figures are discarded, the transaction list is reloaded or first read, and the user is
    // fetched again.
    discardDashboardSummary(m_scope);
    // A list nobody has read yet loads when it is first read; asking it to reload on top of that
    // would only send the same request twice.
    if (m_scope.contains<TransactionNotifier>())
        transactionProvider(m_scope).refresh();
    else
        transactionProvider(m_scope);
    m_user.fetchUser();
}

void FirstView::open(Screen *screen)
{
    // Without a navigator, nothing would take ownership of the new screen, so it is deleted here.
    if (!navigator()) {
        delete screen;
        return;
    }
    navigator()->push(screen);
}

void FirstView::comingSoon()
{
    simpleNoticeBarMethod(
        this, u"Bientôt disponible"_s, AppColors::noticeBlack, AppColors::noticeAmber);
}

void FirstView::openWhatsApp()
{
    const AppSettings &settings = *m_scope.context().settings;
    const QUrl link = whatsAppShortLink(settings, supportText());
    UrlLauncher *links = m_scope.context().urlLauncher;
    if (links && links->canOpen(link) && links->open(link))
        return;
    simpleNoticeBarMethod(
        this, u"Impossible d'ouvrir WhatsApp"_s, AppColors::noticeRed, AppColors::noticeBlack);
}

QCoro::Task<> FirstView::confirmLogout()
{
    // The coroutine resumes after the dialog and after the network call. By then the screen, the
    // scope or the navigator may be gone, so each one is checked after every co_await.
    const QPointer<FirstView> self(this);
    const QPointer<ProviderScope> scope(&m_scope);
    const QPointer<Navigator> stack(navigator());
    const std::optional<bool> answer = co_await Dialogs::ask<bool>(new LogoutDialog(this));
    // answer != true covers both "Annuler" (false) and a dialog closed another way (nullopt). The
    // screen must also still be on show.
    if (!self || !stack || !stack->isShown(self) || answer != true)
        co_return;

    const ApiResponse<std::monostate> response = co_await logoutUser(scope->context());
    if (!scope || !stack)
        co_return;
    // The notices go to the window, which outlives this screen and shows the sign-in screen next.
    QWidget *window = stack->widget();
    if (response.error) {
        simpleNoticeBarMethod(
            window, *response.error, AppColors::noticeRed, AppColors::noticeBlack);
        // The server refused: the session is closed here anyway while the home screen is on
        // show, and always when the server no longer knows the token.
        const bool shown = self && stack->isShown(self);
        // After an error, the local session still closes if the home screen is on show, or if the
        // error is "Unauthenticated.". Otherwise the coroutine stops here.
        if (!shown && *response.error != u"Unauthenticated."_s)
            co_return;
    } else {
        simpleNoticeBarMethod(window, response.message.value_or(u"null"_s), AppColors::noticeBlack,
            AppColors::brandGreen);
    }

    // The user provider's logout runs before the whole stack is replaced by the sign-in screen.
    co_await userProvider(*scope).logoutUser();
    if (!scope || !stack)
        co_return;
    stack->replaceAll(new LoginView(*scope));
}

void FirstView::onScrolled(int offset)
{
    // Offset 0 gives 180, and offset 62 gives 118. Offsets of 124 or more are clamped to 56 by
    // setExtent.
    m_header->setExtent(HomeHeader::expandedHeight - offset);
}

void FirstView::fitPage()
{
    // The page can always be scrolled far enough to fold the header, even when its content is
    // short.
    const QSize viewport = m_page->viewport()->size();
    // With a viewport 600 high and content needing 500, the minimum height becomes 724, giving
    // exactly 124 pixels of scroll.
    const int needed = m_content->layout()->totalHeightForWidth(viewport.width());
    m_content->setMinimumHeight(qMax(needed, viewport.height() + collapseRange));
}

void FirstView::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    // The header follows the screen's width but keeps its own extent as its height.
    m_header->setGeometry(0, 0, width(), m_header->extent());
    m_header->raise();
}

bool FirstView::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the viewport are acted on, since its size drives fitPage.
    if (watched == m_page->viewport() && event->type() == QEvent::Resize)
        fitPage();
    return Screen::eventFilter(watched, event);
}
