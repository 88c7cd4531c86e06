/*
 * Shows one transaction's detail screen and carries out its actions. A stacked widget switches
 * between a spinner, a not-found page and the detail page, where a floating DetailHeader sits over
 * a scrollable DetailBody. Built with a record, the screen shows that record and reads no
 * provider. Built with an id, it follows the id's single-transaction holder and the transaction
 * list, and redraws on each change. Requests from the header and body start coroutines that call
 * the services, then close their sheet, show a notice and refresh the list holders that already
 * exist.
 */
#include "views/transaction/transaction_detail_view.h"

#include "core/dialogs.h"
#include "providers/transaction_provider.h"
#include "providers/transaction_unpaid_provider.h"
#include "services/transaction/payment_installment_service.h"
#include "services/transaction/transaction_details_service.h"
#include "services/transaction/transaction_service.h"
#include "views/actions/ajout_vente_view.h"
#include "views/actions/client_choice.h"
#include "views/actions/clientele_view.h"
#include "views/app_colors.h"
#include "views/constants.h"
#include "views/transaction/customer_bottom_sheet.h"
#include "views/transaction/detail_body.h"
#include "views/transaction/detail_header.h"
#include "views/transaction/payment_bottom_sheet.h"
#include "views/transaction/transaction_receipt.h"
#include "views/transaction/transaction_words.h"
#include "views/widgets/icons.h"
#include "views/widgets/progress_ring.h"
#include "views/widgets/screen_title.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{

const QColor pageGrey { 0xF3, 0xF4, 0xF6 };

// Auto-fill is needed for the palette's Window colour to be painted behind the widget.
void paintBackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

// "Annuler la transaction" with "Non" and a red "Annuler"; accepted on "Annuler".
QDialog *cancelDialog(QWidget *parent)
{
    // Parented to the screen. Only the Annuler button is wired to accept, so only that button
    // gives QDialog::Accepted.
    auto *dialog = new QDialog(parent);
    dialog->setWindowTitle(u"Annuler la transaction"_s);
    dialog->setAccessibleName(u"Annuler la transaction"_s);
    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);

    auto *title = new QLabel(u"Annuler la transaction"_s);
    setTitleFont(title);
    column->addWidget(title);
    auto *text = new QLabel(u"Voulez-vous vraiment annuler cette transaction ? Cette action est "
                            "irréversible."_s);
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    column->addWidget(text);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *no = new QPushButton(u"Non"_s);
    no->setProperty("variant", u"text"_s);
    auto *yes = new QPushButton(u"Annuler"_s);
    yes->setProperty("variant", u"danger"_s);
    buttons->addWidget(no);
    buttons->addWidget(yes);
    column->addLayout(buttons);
    QObject::connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(yes, &QPushButton::clicked, dialog, &QDialog::accept);
    return dialog;
}

} // namespace

TransactionDetailView::TransactionDetailView(ProviderScope &scope, int id, QWidget *parent)
    : TransactionDetailView(scope, id, std::nullopt, parent)
{
}

// A record without an id gives 0; this id is the one cancelTransactionNow sends.
TransactionDetailView::TransactionDetailView(
    ProviderScope &scope, Transaction record, QWidget *parent)
    : TransactionDetailView(scope, int(record.id.value_or(0)), std::optional(record), parent)
{
}

TransactionDetailView::TransactionDetailView(
    ProviderScope &scope, int id, std::optional<Transaction> record, QWidget *parent)
    : Screen(parent)
    , m_scope(scope)
    , m_id(id)
    , m_record(std::move(record))
{
    setAccessibleName(u"Détails de la transaction"_s);
    paintBackground(this, pageGrey);
    m_pages = new QStackedWidget;
    m_spinnerPage = buildSpinnerPage();
    m_notFoundPage = buildNotFoundPage();
    m_detailPage = buildDetailPage();
    m_pages->addWidget(m_spinnerPage);
    m_pages->addWidget(m_notFoundPage);
    m_pages->addWidget(m_detailPage);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    // A screen built with a record never sets m_single or m_list, and redraw is connected only
    // below.
    if (m_record) {
        showTransaction(*m_record);
        return;
    }
    // The single holder tells whether the transaction exists, and the list tells whether a load is
    // still running; either change redraws.
    m_single = singleTransactionProvider(scope, id);
    m_list = &transactionProvider(scope);
    connect(m_single.get(), &StateHolderBase::changed, this, &TransactionDetailView::redraw);
    connect(m_list, &StateHolderBase::changed, this, &TransactionDetailView::redraw);
    // First drawn at once, without waiting for a change.
    redraw();
}

TransactionDetailView::~TransactionDetailView()
{
    // The sheets float over the window, not over this screen: they go with it.
    if (m_paymentSheet)
        m_paymentSheet->dismiss();
    if (m_customerSheet)
        m_customerSheet->dismiss();
}

QWidget *TransactionDetailView::buildSpinnerPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *ring = new ProgressRing(40);
    ring->setColour(DetailWords::indigo);
    column->addWidget(ring, 0, Qt::AlignCenter);
    return page;
}

QWidget *TransactionDetailView::buildNotFoundPage()
{
    auto *page = new QWidget;
    paintBackground(page, Qt::white);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(8, 8, 16, 8);

    auto *bar = new QHBoxLayout;
    QToolButton *back = iconToolButton(u"arrow_back"_s, AppColors::textDark, u"Retour"_s);
    // Back leaves the screen only when a navigator holds it.
    connect(back, &QToolButton::clicked, this, [this] {
        if (navigator())
            navigator()->back();
    });
    bar->addWidget(back);
    auto *title = new QLabel(u"Détails"_s);
    setTitleFont(title);
    bar->addWidget(title, 1);
    column->addLayout(bar);

    m_notFound = new QLabel(u"Transaction introuvable"_s);
    m_notFound->setAlignment(Qt::AlignCenter);
    m_notFound->setProperty("tone", u"muted"_s);
    QFont font = m_notFound->font();
    font.setPixelSize(16);
    m_notFound->setFont(font);
    column->addWidget(m_notFound, 1);
    return page;
}

QWidget *TransactionDetailView::buildDetailPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    m_body = new DetailBody(DetailHeader::expandedHeight);
    paintBackground(m_body, pageGrey);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_body);
    layout->addWidget(m_scroll);

    // The header floats over the top of the body, which leaves it room; scrolling folds it.
    m_header = new DetailHeader(page);
    // The header is not in the page's layout and overlaps the scroll area, so it is kept above it.
    m_header->raise();
    // A widget outside a layout is not resized with its page, so eventFilter matches the header's
    // width to the page.
    page->installEventFilter(this);
    // followScroll receives each new scroll offset and folds the header to match.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, m_header,
        &DetailHeader::followScroll);

    connect(m_header, &DetailHeader::backRequested, this, [this] {
        if (navigator())
            navigator()->back();
    });
    connect(m_header, &DetailHeader::cancelRequested, this, [this] { confirmCancel(); });
    connect(m_header, &DetailHeader::editRequested, this, &TransactionDetailView::openSaleEditor);
    connect(m_body, &DetailBody::addPaymentRequested, this, [this] { openPaymentSheet(); });
    connect(m_body, &DetailBody::customerRequested, this, [this] { openCustomerSheet(); });
    connect(m_body, &DetailBody::printRequested, this, [this] { printReceipt(); });
    connect(m_body, &DetailBody::shareRequested, this, [this] { shareReceipt(); });
    return page;
}

bool TransactionDetailView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_detailPage && event->type() == QEvent::Resize)
        m_header->resize(m_detailPage->width(), m_header->height());
    return Screen::eventFilter(watched, event);
}

QWidget *TransactionDetailView::currentPage() const
{
    return m_pages->currentWidget();
}

QAbstractButton *TransactionDetailView::cancelButton() const
{
    // Null while no transaction is shown.
    return m_shown ? m_header->cancelButton() : nullptr;
}

QAbstractButton *TransactionDetailView::editButton() const
{
    // Also null when DetailWords::canEdit refuses the shown transaction.
    return m_shown && DetailWords::canEdit(*m_shown) ? m_header->editButton() : nullptr;
}

PaymentBottomSheet *TransactionDetailView::paymentSheet() const
{
    return m_paymentSheet;
}

CustomerBottomSheet *TransactionDetailView::customerSheet() const
{
    return m_customerSheet;
}

void TransactionDetailView::redraw()
{
    // A found transaction is shown again only when it differs from the one on screen, so repeated
    // changes with the same value do not rebuild the header and body.
    const std::optional<Transaction> &found = m_single->state();
    if (found) {
        if (m_shown != found)
            showTransaction(*found);
        return;
    }
    m_shown.reset();
    const TransactionState &list = m_list->state();
    // Example: a list that is refreshing with no transactions yet shows the spinner. A list
    // refreshing with 12 transactions, or one done loading, shows the not-found page.
    m_pages->setCurrentWidget(
        list.isRefreshing && list.transactions.isEmpty() ? m_spinnerPage : m_notFoundPage);
}

void TransactionDetailView::showTransaction(const Transaction &transaction)
{
    // m_shown is what every action reads. It is set first, and the header and body then get the
    // same transaction.
    m_shown = transaction;
    m_header->showTransaction(transaction, DetailWords::canEdit(transaction));
    m_body->showTransaction(transaction);
    m_pages->setCurrentWidget(m_detailPage);
}

bool TransactionDetailView::stillOpen() const
{
    // Coroutines check this after each await, so nothing is done for a screen the navigator no
    // longer shows.
    return navigator() && navigator()->isShown(this);
}

void TransactionDetailView::reloadLists()
{
    // Left running: the holders outlive this screen. A holder not created yet loads when it is
    // first read, so only the existing ones are asked.
    if (m_scope.contains<TransactionNotifier>())
        transactionProvider(m_scope).refresh();
    if (m_scope.contains<TransactionUnpaidNotifier>())
        transactionUnpaidProvider(m_scope).getAlTransactionsUnpaid();
}

QCoro::Task<> TransactionDetailView::openPaymentSheet()
{
    // Only one sheet at a time. No sheet opens while nothing is shown or while
    // DetailWords::canAddPayment refuses.
    if (m_paymentSheet || !m_shown || !DetailWords::canAddPayment(*m_shown))
        co_return;
    // The sheet is given the transaction's remaining amount.
    auto *sheet = new PaymentBottomSheet(m_shown->remainingAmount());
    m_paymentSheet = sheet;
    connect(sheet, &PaymentBottomSheet::amountSubmitted, this,
        [this](double amount) { addPayment(amount); });
    co_await sheet->openAny(this);
}

QCoro::Task<> TransactionDetailView::addPayment(double amount)
{
    // The QPointers turn null if the screen or the sheet is destroyed while the request runs.
    const QPointer<TransactionDetailView> self(this);
    const QPointer<PaymentBottomSheet> sheet = m_paymentSheet;
    if (sheet)
        sheet->setBusy(true);
    // Gives 0 when nothing is shown or the transaction has no id.
    const qint64 id = m_shown ? m_shown->id.value_or(0) : 0;
    const ApiResponse<PaymentInstallment> result
        = co_await addPaymentInstallmment(m_scope.context(), id, amount);
    if (!self || !stillOpen())
        co_return;
    closeSheetOnAnswer(sheet, result.error, result.messageText());
}

bool TransactionDetailView::closeSheetOnAnswer(
    BottomSheet *sheet, const std::optional<QString> &error, const QString &message)
{
    // The sheet is dismissed whatever the outcome. On error, a red notice shows the error and
    // false tells the caller to keep its state; on success, the lists reload and the answer's
    // message shows in green.
    if (sheet)
        sheet->dismiss();
    if (error) {
        simpleNoticeBarMethod(this, *error, AppColors::noticeRed, AppColors::noticeBlack);
        return false;
    }
    reloadLists();
    simpleNoticeBarMethod(this, message, AppColors::noticeGreen, AppColors::noticeBlack);
    return true;
}

QCoro::Task<> TransactionDetailView::openCustomerSheet()
{
    if (m_customerSheet || !m_shown)
        co_return;
    // Starts from the transaction's current customer. Without one, the choice already kept in
    // m_chosenCustomerId and m_customerText stays.
    if (const std::optional<Customer> &customer = m_shown->customer) {
        m_chosenCustomerId = customer->id.value_or(0);
        m_customerText = customer->name.value_or(QString());
    }
    auto *sheet = new CustomerBottomSheet(m_customerText);
    m_customerSheet = sheet;
    connect(sheet, &CustomerBottomSheet::pickRequested, this, [this] { pickCustomer(); });
    connect(sheet, &CustomerBottomSheet::saveRequested, this, [this] { saveCustomer(); });
    co_await sheet->openAny(this);
}

QCoro::Task<> TransactionDetailView::pickCustomer()
{
    // The picker is pushed through the navigator, so without one nothing happens.
    if (!navigator())
        co_return;
    const QPointer<TransactionDetailView> self(this);
    const QPointer<CustomerBottomSheet> sheet = m_customerSheet;
    // Covered while the picker screen is on top, and uncovered once it returns.
    if (sheet)
        sheet->setCovered(true);
    const std::optional<ClientChoice> choice = co_await navigator()->pushForResult<ClientChoice>(
        new ClienteleView(m_scope, ClienteleView::transactionMode()));
    // Only the screen is checked here. The sheet may be gone while the screen lives, hence the
    // separate sheet checks below.
    if (!self)
        co_return;
    if (sheet)
        sheet->setCovered(false);
    // A customer typed by hand in the picker has no id: it cannot be set on a transaction.
    if (!choice || !choice->clientId)
        co_return;
    m_chosenCustomerId = *choice->clientId;
    // Shown as name / phone; an absent part leaves its side of the slash empty.
    m_customerText = choice->clientName.value_or(QString()) + u" / "_s
        + choice->clientPhone.value_or(QString());
    if (sheet)
        sheet->setCustomerText(m_customerText);
}

QCoro::Task<> TransactionDetailView::saveCustomer()
{
    // 0 means no customer has been chosen, either from the transaction or from the picker, so
    // nothing is sent.
    if (m_chosenCustomerId == 0) {
        simpleNoticeBarMethod(this, u"Veuillez sélectionner un client."_s, AppColors::noticeBlack,
            AppColors::noticeAmber);
        co_return;
    }
    const QPointer<TransactionDetailView> self(this);
    const QPointer<CustomerBottomSheet> sheet = m_customerSheet;
    const qint64 id = m_shown ? m_shown->id.value_or(0) : 0;
    const ApiResponse<Transaction> result
        = co_await updateTransactionCustomer(m_scope.context(), id, m_chosenCustomerId);
    if (!self || !stillOpen())
        co_return;
    if (!closeSheetOnAnswer(sheet, result.error, result.messageText()))
        co_return;
    // Cleared only on success, so after an error the choice stays for another try.
    m_chosenCustomerId = 0;
    m_customerText.clear();
}

QCoro::Task<> TransactionDetailView::confirmCancel()
{
    const QPointer<TransactionDetailView> self(this);
    // Dialogs::open yields the dialog's result code, and only Accepted goes on.
    const int answer = co_await Dialogs::open(cancelDialog(this));
    if (!self || answer != QDialog::Accepted)
        co_return;
    co_await cancelTransactionNow();
}

QCoro::Task<> TransactionDetailView::cancelTransactionNow()
{
    const QPointer<TransactionDetailView> self(this);
    // Sends m_id, the id the screen was opened with, not the id of m_shown.
    const ApiResponse<std::monostate> result = co_await cancelTransaction(m_scope.context(), m_id);
    if (!self || !stillOpen())
        co_return;
    if (result.error) {
        simpleNoticeBarMethod(this, *result.error, AppColors::noticeRed, AppColors::noticeBlack);
        co_return;
    }
    // On success: a black notice on teal, the lists reload, then the screen closes. stillOpen
    // above ensures navigator() is not null here.
    simpleNoticeBarMethod(this, result.messageText(), Qt::black, DetailWords::teal);
    reloadLists();
    navigator()->close(this);
}

void TransactionDetailView::openSaleEditor()
{
    // The same conditions as editButton are checked again when the request arrives.
    if (!m_shown || !DetailWords::canEdit(*m_shown) || !navigator())
        return;
    // The sale editor is pushed onto the navigator with the shown transaction.
    navigator()->push(new AjoutVenteView(m_scope, *m_shown));
}

QCoro::Task<> TransactionDetailView::printReceipt()
{
    // Nothing is printed while no transaction is shown.
    if (!m_shown)
        co_return;
    // The receipt shows no message of its own, and a document that cannot be built leaves the
    // screen as it was: nothing to do with the answer.
    co_await printTransaction(m_scope, *m_shown, this);
}

QCoro::Task<> TransactionDetailView::shareReceipt()
{
    // Nothing is shared while no transaction is shown.
    if (!m_shown)
        co_return;
    co_await shareTransaction(m_scope, *m_shown, this);
}
