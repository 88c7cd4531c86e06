/*
 * Builds the customer screen and keeps it in step with the shared customer holder. The constructor
 * wires the search field, the pull-down and the refresh button to filtering or reloading, and
 * connects the holder's changed signal to redraw. redraw shows one of three stacked pages: a ring,
 * a message or the list. The list model is refilled from redraw with the search already typed and
 * from filtrerClients on each keystroke, so both paths narrow the same loaded list. In choosing
 * mode a tap or the add sheet ends the screen through closeWithResult with a ClientChoice; in list
 * mode a tap does nothing.
 */
#include "views/actions/clientele_view.h"

#include "core/provider_scope.h"
#include "providers/customer_provider.h"
#include "views/actions/add_client_sheet.h"
#include "views/actions/client_choice.h"
#include "views/actions/customer_card_delegate.h"
#include "views/actions/customer_list_model.h"
#include "views/actions/pull_down_reload.h"
#include "views/app_colors.h"
#include "views/widgets/icons.h"
#include "views/widgets/progress_ring.h"
#include "views/widgets/screen_title.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

ClienteleView::ClienteleView(ProviderScope &scope, QString mode, QWidget *parent)
    : Screen(parent)
    , m_scope(scope)
    , m_customers(customerProvider(scope))
    , m_mode(std::move(mode))
{
    // Same wording as the title label that buildTitleBar makes, chosen by the same mode test.
    setAccessibleName(isChoosing() ? u"Choisir le client"_s : u"Clients"_s);
    setAutoFillBackground(true);
    // The screen fills its own background with a white Window colour instead of showing its parent
    // through it.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_search = new QLineEdit;
    m_search->setPlaceholderText(u"Rechercher un nom ici..."_s);
    m_search->setAccessibleName(u"Rechercher un nom ici..."_s);
    m_search->setFixedHeight(45);
    m_search->addAction(
        tintedIcon(u"search"_s, AppColors::textGrey, 20), QLineEdit::LeadingPosition);
    // Each keystroke refilters the list already loaded; typing never fetches anything.
    connect(m_search, &QLineEdit::textChanged, this, &ClienteleView::filtrerClients);

    m_loading = new QWidget;
    auto *loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->addWidget(new ProgressRing(36), 0, Qt::AlignCenter);

    m_message = new QLabel;
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);

    m_model = new CustomerListModel(this);
    m_list = new QListView;
    m_list->setModel(m_model);
    m_list->setItemDelegate(new CustomerCardDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setAccessibleName(u"Liste des clients"_s);
    // Watches the list's viewport. onCustomerTapped reads its pulled() flag so the release that
    // ends a pull does not also pick a customer.
    m_pull = new PullDownReload(m_list);
    connect(m_pull, &PullDownReload::reloadRequested, this, &ClienteleView::reload);
    // Mouse clicks and keyboard activation both go to the same handler.
    connect(m_list, &QListView::clicked, this, &ClienteleView::onCustomerTapped);
    connect(m_list, &QListView::activated, this, &ClienteleView::onCustomerTapped);

    // Only one page shows at a time; redraw alone chooses which.
    m_body = new QStackedWidget;
    m_body->addWidget(m_loading);
    m_body->addWidget(m_message);
    m_body->addWidget(m_list);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(12);
    layout->addWidget(buildTitleBar());
    layout->addWidget(m_search);
    layout->addWidget(m_body, 1);

    // Connected before the first redraw so a load that finishes later updates the screen. The
    // constructor starts no load itself: the first redraw shows whatever state the holder already
    // has.
    connect(&m_customers, &StateHolderBase::changed, this, &ClienteleView::redraw);
    redraw();
}

QWidget *ClienteleView::buildTitleBar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    QToolButton *back = iconToolButton(u"arrow_back"_s, AppColors::textDark, u"Retour"_s);
    // navigator() can be null, and the back arrow then does nothing.
    connect(back, &QToolButton::clicked, this, [this] {
        if (navigator())
            navigator()->back();
    });
    row->addWidget(back);

    auto *title = new QLabel(isChoosing() ? u"Choisir le client"_s : u"Clients"_s);
    setTitleFont(title);
    row->addWidget(title, 1);

    m_refresh = iconToolButton(u"refresh"_s, AppColors::textDark, u"Actualiser"_s);
    connect(m_refresh, &QToolButton::clicked, this, &ClienteleView::reload);
    row->addWidget(m_refresh);

    // Only the picker gets the add button; in list mode m_add stays null, and so does addButton().
    if (isChoosing()) {
        m_add = iconToolButton(u"person"_s, AppColors::purchases, u"Ajouter un client"_s);
        connect(m_add, &QToolButton::clicked, this, [this] { openAddSheet(); });
        row->addWidget(m_add);
    }
    return bar;
}

QWidget *ClienteleView::currentBody() const
{
    return m_body->currentWidget();
}

void ClienteleView::reload()
{
    // Left running: the holder outlives this screen, and the screen redraws from its signal.
    m_customers.getAllCustomers();
}

void ClienteleView::redraw()
{
    const auto &state = m_customers.state();
    // Loading is checked first, so a reload shows the ring even when an earlier list is held.
    if (state.isLoading()) {
        m_body->setCurrentWidget(m_loading);
        return;
    }
    if (state.hasError()) {
        m_message->setText(u"Une erreur est survenue : "_s + state.error());
        m_body->setCurrentWidget(m_message);
        return;
    }
    // An empty loaded list gets this message. A search that matches nothing instead shows the list
    // page with no rows.
    if (state.value().isEmpty()) {
        m_message->setText(u"Aucun client déjà enregistré."_s);
        m_body->setCurrentWidget(m_message);
        return;
    }
    // Every load is shown at once, narrowed by the search already typed: a refresh the user asked
    // for must show the customers it brought.
    m_model->show(state.value(), m_search->text());
    m_body->setCurrentWidget(m_list);
}

void ClienteleView::filtrerClients(const QString &text)
{
    const auto &state = m_customers.state();
    // Text typed while loading or after an error is not lost: redraw applies m_search's text once
    // a list arrives.
    if (!state.hasValue())
        return;
    m_model->show(state.value(), text);
}

void ClienteleView::onCustomerTapped(const QModelIndex &index)
{
    if (!isChoosing() || !index.isValid() || m_pull->pulled())
        return;
    // The row indexes the model's filtered list, so the right customer is picked while the list is
    // narrowed.
    const Customer &customer = m_model->customerAt(index.row());
    closeWithResult(ClientChoice { customer.id, customer.name, customer.telephone });
}

QCoro::Task<> ClienteleView::openAddSheet()
{
    // A second press while the sheet is open is ignored. m_sheet is a QPointer, so it turns null
    // only when the sheet object is destroyed.
    if (m_sheet)
        co_return;
    // The coroutine resumes after the sheet closes, when this screen may already be destroyed;
    // self is null then and members must not be touched.
    const QPointer<ClienteleView> self(this);
    // Prefilled with what was typed at the last opening.
    auto *sheet = new AddClientSheet(m_typedName, m_typedPhone);
    m_sheet = sheet;
    // The texts are stored as they change, so a dismissed sheet's input comes back the next time
    // it opens.
    connect(sheet, &AddClientSheet::textsEdited, this,
        [this](const QString &name, const QString &phone) {
            m_typedName = name;
            m_typedPhone = phone;
        });
    const std::optional<ClientChoice> typed = co_await sheet->open<ClientChoice>(this);
    // No value (the sheet was dismissed) leaves the screen open on the list.
    if (!self || !typed)
        co_return;
    closeWithResult(*typed);
}
