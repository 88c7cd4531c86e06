#pragma once

// The home screen, the root of the history once the user is signed in (after the splash screen
// when a session is stored, after a successful sign-in). One scrolling page on a light grey
// ground: the navy header with the user's name, the refresh action and the day's figures, which
// shrinks to a pinned bar as the page scrolls; "Actions rapides" with the new sale button (and
// the cart's number of lines) and the new purchase button; and the "Menu" grid of eight entries
// leading to the other screens, the support conversation and sign-out. Every screen is opened on
// top of this one, so going back returns here.
//
// The screen keeps no state of its own: it redraws when the user holder, the figures' holder or
// the cart changes. It reads the figures for as long as it exists, so they are loaded each time a
// home screen is built.

#include "core/navigator.h"
#include "core/provider_scope.h"
#include "models/user.h"
#include "providers/dashboard_summary_provider.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class ActionTile;
class ActionsGrid;
class BigActionButton;
class CartBadgeButton;
class HomeHeader;
class QScrollArea;
class UserNotifier;

class FirstView : public Screen
{
    Q_OBJECT
public:
    explicit FirstView(ProviderScope &scope, QWidget *parent = nullptr);
    ~FirstView() override;

    // The header's title for the user holder's state: the user's name when it is ready, "Tamsel
    // Pro" when it is ready without a user or a name, nothing while it loads or when it failed.
    static QString titleFor(const AsyncValue<std::optional<User>> &user);
    // The text prepared for the support conversation.
    static QString supportText();

    // The header's action: the figures, the transaction list and the user are loaded again.
    void refresh();
    // Opens the WhatsApp conversation with the support; a notice tells when it cannot be opened.
    void openWhatsApp();
    // Asks for confirmation, signs out on the server and closes the local session (even when the
    // server refuses), then leaves only the sign-in screen in the history.
    QCoro::Task<> confirmLogout();

    // What the screen is made of, for its tests.
    HomeHeader *header() const { return m_header; }
    QScrollArea *page() const { return m_page; }
    CartBadgeButton *cartButton() const { return m_cartButton; }
    BigActionButton *purchaseButton() const { return m_purchaseButton; }
    QList<ActionTile *> tiles() const;
    ActionTile *tile(const QString &label) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildPage();
    QWidget *buildQuickActions();
    ActionsGrid *buildActionsGrid();

    void redrawTitle();
    void redrawSummary();
    void onScrolled(int offset);
    void fitPage();
    void open(Screen *screen);
    void comingSoon();

    ProviderScope &m_scope;
    UserNotifier &m_user;
    WatchHandle<DashboardSummaryHolder> m_summary;

    HomeHeader *m_header = nullptr;
    QScrollArea *m_page = nullptr;
    QWidget *m_content = nullptr;
    CartBadgeButton *m_cartButton = nullptr;
    BigActionButton *m_purchaseButton = nullptr;
    ActionsGrid *m_grid = nullptr;
};
