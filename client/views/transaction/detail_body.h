#pragma once

// The scrolled part of the detail screen, drawn again from the transaction each time it changes:
// the products card with its lines and "Sous-total", the "Paiement" card with the amounts and
// the status badge, the "Client" card, the "Informations" card, and the "Imprimer" / "Partager"
// buttons. The body only draws and forwards the user's intent; the screen does the work.

#include <QWidget>

class ActionButton;
class ChipButton;
class DetailLinesModel;
class PaymentStatusBadge;
class QLabel;
class QListView;
class QVBoxLayout;
class SectionCard;
struct Transaction;

class DetailBody : public QWidget
{
    Q_OBJECT
public:
    // topSpace: room left above the first card for the header that floats over the body.
    explicit DetailBody(int topSpace, QWidget *parent = nullptr);

    void showTransaction(const Transaction &transaction);

    // What the body shows, for the screen's tests; null before the first transaction.
    SectionCard *productsCard() const { return m_products; }
    SectionCard *paymentCard() const { return m_payment; }
    SectionCard *clientCard() const { return m_client; }
    SectionCard *infoCard() const { return m_info; }
    QListView *linesView() const { return m_lines; }
    DetailLinesModel *linesModel() const { return m_linesModel; }
    PaymentStatusBadge *paymentBadge() const { return m_badge; }
    // The "Ajouter" chip of the Paiement card, null when no payment can be added.
    ChipButton *addPaymentChip() const;
    // The "Ajouter" or "Modifier" chip of the Client card.
    ChipButton *customerChip() const;
    // "Aucun client associé", or the customer's name.
    QString customerText() const;
    QString customerInitial() const;
    QString customerPhone() const;
    ActionButton *printButton() const { return m_print; }
    ActionButton *shareButton() const { return m_share; }

Q_SIGNALS:
    void addPaymentRequested();
    void customerRequested();
    void printRequested();
    void shareRequested();

private:
    SectionCard *buildProducts(const Transaction &transaction);
    SectionCard *buildPayment(const Transaction &transaction);
    SectionCard *buildClient(const Transaction &transaction);
    SectionCard *buildInfo(const Transaction &transaction);
    QWidget *buildActions(const Transaction &transaction);

    QVBoxLayout *m_column;
    QWidget *m_cards = nullptr;
    SectionCard *m_products = nullptr;
    SectionCard *m_payment = nullptr;
    SectionCard *m_client = nullptr;
    SectionCard *m_info = nullptr;
    QListView *m_lines = nullptr;
    DetailLinesModel *m_linesModel = nullptr;
    PaymentStatusBadge *m_badge = nullptr;
    QLabel *m_customerName = nullptr;
    QLabel *m_customerInitial = nullptr;
    QLabel *m_customerPhone = nullptr;
    ActionButton *m_print = nullptr;
    ActionButton *m_share = nullptr;
};
