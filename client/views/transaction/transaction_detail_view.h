#pragma once

// One transaction in full, and the place where the shop acts on it: record a partial payment on
// a credit sale, set or change its customer, change a sale that is not fully paid, cancel it,
// print or share its receipt.
//
// Opened with an id, the screen follows the loaded transaction list: it shows the transaction of
// that id as each reload of the list brings it (a spinner while the list reloads empty,
// "Transaction introuvable" when the id is not on the loaded pages). Opened with a record (from
// the unpaid list), it shows that record exactly as it was handed over and watches nothing.
//
// Every change goes to the server; the screen then asks the transaction list and the unpaid list
// to load again and never edits a record itself.

#include "core/navigator.h"
#include "core/provider_scope.h"
#include "models/transaction.h"
#include "providers/single_transaction_provider.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

class BottomSheet;
class CustomerBottomSheet;
class DetailHeader;
class DetailBody;
class PaymentBottomSheet;
class QAbstractButton;
class QLabel;
class QScrollArea;
class QStackedWidget;
class TransactionNotifier;

class TransactionDetailView : public Screen
{
    Q_OBJECT
public:
    // Follows the transaction of this id in the loaded list.
    TransactionDetailView(ProviderScope &scope, int id, QWidget *parent = nullptr);
    // Shows the record as handed over.
    TransactionDetailView(ProviderScope &scope, Transaction record, QWidget *parent = nullptr);
    ~TransactionDetailView() override;

    int transactionId() const { return m_id; }
    // The transaction on screen; absent while the list loads or when the id is not on it.
    std::optional<Transaction> shownTransaction() const { return m_shown; }
    bool followsList() const { return !m_record.has_value(); }

    // The actions of the screen, as its buttons run them. The sheet openers resume when their
    // sheet closes; a payment on its way keeps the payment sheet busy so it is sent only once.
    QCoro::Task<> openPaymentSheet();
    QCoro::Task<> openCustomerSheet();
    QCoro::Task<> pickCustomer();
    QCoro::Task<> saveCustomer();
    QCoro::Task<> confirmCancel();
    void openSaleEditor();
    QCoro::Task<> printReceipt();
    QCoro::Task<> shareReceipt();

    // The customer held for the customer sheet: it outlives a closed sheet until a save succeeds.
    qint64 chosenCustomerId() const { return m_chosenCustomerId; }
    QString customerFieldText() const { return m_customerText; }

    // What the screen is made of, for its tests. The buttons of the transaction are null while
    // no transaction is shown; the sheets are null while closed.
    QWidget *currentPage() const;
    QLabel *notFoundLabel() const { return m_notFound; }
    QWidget *spinnerPage() const { return m_spinnerPage; }
    QWidget *notFoundPage() const { return m_notFoundPage; }
    DetailHeader *header() const { return m_header; }
    DetailBody *body() const { return m_body; }
    QAbstractButton *cancelButton() const;
    QAbstractButton *editButton() const;
    PaymentBottomSheet *paymentSheet() const;
    CustomerBottomSheet *customerSheet() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TransactionDetailView(
        ProviderScope &scope, int id, std::optional<Transaction> record, QWidget *parent);
    QWidget *buildSpinnerPage();
    QWidget *buildNotFoundPage();
    QWidget *buildDetailPage();
    void redraw();
    void showTransaction(const Transaction &transaction);
    // Whether the screen is still in the navigator's history after a wait.
    bool stillOpen() const;
    void reloadLists();
    QCoro::Task<> addPayment(double amount);
    // The answer to an open sheet's request: the sheet closes; on success the lists load again
    // and the server's message shows in green, on failure the error in red. True on success.
    bool closeSheetOnAnswer(
        BottomSheet *sheet, const std::optional<QString> &error, const QString &message);
    QCoro::Task<> cancelTransactionNow();

    ProviderScope &m_scope;
    int m_id;
    std::optional<Transaction> m_record; // set when opened with a record
    std::optional<Transaction> m_shown; // what the detail page shows now
    WatchHandle<SingleTransactionHolder> m_single;
    TransactionNotifier *m_list = nullptr;

    qint64 m_chosenCustomerId = 0;
    QString m_customerText;

    QStackedWidget *m_pages = nullptr;
    QWidget *m_spinnerPage = nullptr;
    QWidget *m_notFoundPage = nullptr;
    QLabel *m_notFound = nullptr;
    QWidget *m_detailPage = nullptr;
    QScrollArea *m_scroll = nullptr;
    DetailHeader *m_header = nullptr;
    DetailBody *m_body = nullptr;
    QPointer<PaymentBottomSheet> m_paymentSheet;
    QPointer<CustomerBottomSheet> m_customerSheet;
};
