#pragma once

// The shop's customers. Opened from the menu it is a plain list; opened with the mode
// "transaction" (a sale being recorded, a transaction's customer being changed) it is the
// customer picker: a tap on a customer closes the screen with that customer, and the add button
// lets the user type a new one instead. Leaving by the back arrow gives the caller nothing.
//
// The list is searched on the client, by name or telephone, over the whole loaded list.

#include "core/navigator.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

class AddClientSheet;
class CustomerListModel;
class CustomerNotifier;
class ProviderScope;
class PullDownReload;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QStackedWidget;
class QToolButton;

class ClienteleView : public Screen
{
    Q_OBJECT
public:
    // The mode of the customer picker.
    static QString transactionMode() { return QStringLiteral("transaction"); }

    explicit ClienteleView(
        ProviderScope &scope, QString mode = QString(), QWidget *parent = nullptr);

    bool isChoosing() const { return m_mode == transactionMode(); }

    // Narrows the shown list to the customers whose name or telephone contains text (in lower
    // case). Does nothing while the list is loading or failed.
    void filtrerClients(const QString &text);

    // What the screen is made of, for the screen's own tests.
    QLineEdit *searchField() const { return m_search; }
    QListView *listView() const { return m_list; }
    CustomerListModel *shownList() const { return m_model; }
    QLabel *messageLabel() const { return m_message; }
    QToolButton *addButton() const { return m_add; }
    QToolButton *refreshButton() const { return m_refresh; }
    QWidget *currentBody() const;

private:
    QWidget *buildTitleBar();
    void redraw();
    void reload();
    void onCustomerTapped(const QModelIndex &index);
    QCoro::Task<> openAddSheet();

    ProviderScope &m_scope;
    CustomerNotifier &m_customers;
    QString m_mode;
    QLineEdit *m_search = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_loading = nullptr;
    QLabel *m_message = nullptr;
    QListView *m_list = nullptr;
    CustomerListModel *m_model = nullptr;
    PullDownReload *m_pull = nullptr;
    QToolButton *m_refresh = nullptr;
    QToolButton *m_add = nullptr;
    // The add sheet while it is open, and what was typed in it (kept for the next opening).
    QPointer<AddClientSheet> m_sheet;
    QString m_typedName;
    QString m_typedPhone;
};
