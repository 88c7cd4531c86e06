/*
 * Builds the scrolled body of the detail screen from one Transaction. showTransaction throws away
 * the previous container and builds the products, payment, client and info cards, then the action
 * row, in that order, into a fresh container appended to the outer column. Each build step stores
 * the widgets it made in members so the accessors can return them. Chips and buttons only emit the
 * body's signals; nothing here changes the transaction.
 */
#include "views/transaction/detail_body.h"

#include "models/transaction.h"
#include "views/app_colors.h"
#include "views/transaction/detail_cards.h"
#include "views/transaction/detail_lines_model.h"
#include "views/transaction/product_row_delegate.h"
#include "views/transaction/status_marks.h"
#include "views/transaction/transaction_words.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{

// Makes a label with the given pixel size, weight and text colour, the colour set through the
// palette. Plain-text format makes names from the data display literally instead of as rich text.
QLabel *plainLabel(const QString &text, int pixelSize, QFont::Weight weight, const QColor &colour)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    QPalette tinted = label->palette();
    tinted.setColor(QPalette::WindowText, colour);
    label->setPalette(tinted);
    return label;
}

} // namespace

DetailBody::DetailBody(int topSpace, QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    // The top margin adds topSpace to the usual 16 px so the first card starts below the header
    // that floats over the body; for example, a topSpace of 200 gives a 216 px top margin.
    m_column->setContentsMargins(16, topSpace + 16, 16, 24);
}

void DetailBody::showTransaction(const Transaction &transaction)
{
    // Drawn again as a whole: the transaction is an immutable record that changes only when the
    // list brings a new one.
    delete m_cards;
    // Deleting the old container also deletes every card in it, since they are its children. Each
    // member pointer that referred into it is reassigned by the build calls below.
    m_cards = new QWidget;
    auto *column = new QVBoxLayout(m_cards);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // Each build call also records its widgets in the members; the order of these calls is the
    // top-to-bottom order of the cards.
    column->addWidget(m_products = buildProducts(transaction));
    column->addWidget(m_payment = buildPayment(transaction));
    column->addWidget(m_client = buildClient(transaction));
    column->addWidget(m_info = buildInfo(transaction));
    column->addWidget(buildActions(transaction));
    // Because the old container was deleted, the column holds only the newest one below its
    // margins.
    m_column->addWidget(m_cards);
}

SectionCard *DetailBody::buildProducts(const Transaction &transaction)
{
    auto *card = new SectionCard(
        transaction.isSale() ? u"Produits vendus"_s : u"Produits achetés"_s, AppColors::textDark);

    // The model is parented to the card, so it is deleted with the card when the next transaction
    // replaces the container.
    m_linesModel = new DetailLinesModel(card);
    m_linesModel->setLines(transaction.details);
    m_lines = new QListView;
    m_lines->setAccessibleName(card->title());
    m_lines->setModel(m_linesModel);
    // The rows are drawn in the colour DetailWords::typeColour gives for this transaction.
    m_lines->setItemDelegate(new ProductRowDelegate(DetailWords::typeColour(transaction), m_lines));
    m_lines->setUniformItemSizes(true);
    m_lines->setSelectionMode(QAbstractItemView::NoSelection);
    m_lines->setFocusPolicy(Qt::NoFocus);
    m_lines->setFrameShape(QFrame::NoFrame);
    m_lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The card grows with its lines: the whole screen scrolls, never the list inside it.
    m_lines->setFixedHeight(int(transaction.details.size()) * ProductRowDelegate::rowHeight);
    // For example, 3 lines give a view exactly 3 × rowHeight tall. With no lines the height is 0
    // and the view is hidden, leaving only the divider and Sous-total.
    m_lines->setVisible(!transaction.details.isEmpty());
    card->contentLayout()->addWidget(m_lines);

    card->addDivider();
    card->addRow(
        u"Sous-total"_s, DetailWords::money(transaction.grossAmount()), AppColors::textDark, true);
    return card;
}

SectionCard *DetailBody::buildPayment(const Transaction &transaction)
{
    const QColor accent = DetailWords::typeColour(transaction);
    auto *card = new SectionCard(u"Paiement"_s, accent);
    // The Ajouter chip is created only when DetailWords::canAddPayment allows it, so
    // addPaymentChip returns null otherwise.
    if (DetailWords::canAddPayment(transaction)) {
        auto *chip = new ChipButton(u"add"_s, u"Ajouter"_s, accent);
        chip->setAccessibleName(u"Ajouter un paiement"_s);
        connect(chip, &QPushButton::clicked, this, &DetailBody::addPaymentRequested);
        card->setChip(chip);
    }
    card->addRow(
        u"Total brut"_s, DetailWords::money(transaction.grossAmount()), AppColors::textDark);
    const double discount = transaction.discountAmount();
    // A zero or negative discount adds no Remise row.
    if (discount > 0)
        card->addRow(u"Remise"_s, u"- "_s + DetailWords::money(discount), AppColors::amber);
    card->addRow(
        u"Net à payer"_s, DetailWords::money(transaction.netAmount()), AppColors::textDark, true);
    card->addDivider();

    // The badge follows the status kind, while the extra paid and due rows below depend on the raw
    // status string.
    const DetailWords::StatusKind kind = DetailWords::statusKind(transaction.paymentStatus);
    m_badge = new PaymentStatusBadge(kind);
    card->contentLayout()->addWidget(m_badge);
    // Only a status of exactly "partial" lists the amounts paid and due; other unknown statuses
    // read as partly paid without them.
    if (transaction.paymentStatus == "partial"_L1) {
        card->addRow(
            u"Déjà payé"_s, DetailWords::money(transaction.paidAmount()), AppColors::sales);
        card->addRow(u"Reste à payer"_s, DetailWords::money(transaction.remainingAmount()),
            AppColors::purchases, true);
    }
    return card;
}

SectionCard *DetailBody::buildClient(const Transaction &transaction)
{
    auto *card = new SectionCard(u"Client"_s, AppColors::textDark);
    const std::optional<Customer> &customer = transaction.customer;
    // Both chips emit the same customerRequested signal; only their sign, word and accessible name
    // tell adding apart from editing.
    auto *chip = customer ? new ChipButton(u"edit"_s, u"Modifier"_s, DetailWords::indigo)
                          : new ChipButton(u"person_add"_s, u"Ajouter"_s, DetailWords::indigo);
    chip->setAccessibleName(customer ? u"Modifier le client"_s : u"Ajouter un client"_s);
    connect(chip, &QPushButton::clicked, this, &DetailBody::customerRequested);
    card->setChip(chip);

    // These are reset on every build so that, with no customer or no phone, the accessors return
    // empty text instead of touching labels deleted with the old container.
    m_customerInitial = nullptr;
    m_customerPhone = nullptr;
    if (!customer) {
        m_customerName
            = plainLabel(u"Aucun client associé"_s, 14, QFont::Normal, AppColors::textGrey);
        card->contentLayout()->addWidget(m_customerName);
        return card;
    }

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // An absent name becomes empty here, which gives the avatar a "?", while the name label below
    // shows "—" instead.
    const QString name = customer->name.value_or(QString());
    m_customerInitial = plainLabel(
        name.isEmpty() ? u"?"_s : name.left(1).toUpper(), 18, QFont::Bold, DetailWords::indigo);
    m_customerInitial->setAlignment(Qt::AlignCenter);
    m_customerInitial->setFixedSize(44, 44);
    m_customerInitial->setStyleSheet(u"background: rgba(79, 70, 229, 30); border-radius: 22px;"_s);
    row->addWidget(m_customerInitial);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_customerName
        = plainLabel(customer->name.value_or(u"—"_s), 16, QFont::DemiBold, AppColors::textDark);
    texts->addWidget(m_customerName);
    // A phone that is absent or empty adds no line, leaving m_customerPhone null.
    if (customer->telephone && !customer->telephone->isEmpty()) {
        m_customerPhone = plainLabel(*customer->telephone, 14, QFont::Normal, AppColors::textGrey);
        texts->addWidget(m_customerPhone);
    }
    // Stretch 1 lets the name column take the width left beside the 44 px avatar.
    row->addLayout(texts, 1);
    card->contentLayout()->addLayout(row);
    return card;
}

SectionCard *DetailBody::buildInfo(const Transaction &transaction)
{
    auto *card = new SectionCard(u"Informations"_s, AppColors::textDark);
    // With no id, the row reads just "#".
    const QString id = transaction.id ? QString::number(*transaction.id) : QString();
    card->addRow(u"N° Transaction"_s, u"#"_s + id, AppColors::textDark);
    card->addRow(u"Date"_s, DetailWords::dateText(transaction), AppColors::textDark);
    card->addRow(u"Type"_s, DetailWords::typeWord(transaction), AppColors::textDark);
    return card;
}

QWidget *DetailBody::buildActions(const Transaction &transaction)
{
    auto *actions = new QWidget;
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_print = new ActionButton(u"print"_s, u"Imprimer"_s, DetailWords::navy);
    m_share = new ActionButton(u"share"_s, u"Partager"_s, DetailWords::typeColour(transaction));
    connect(m_print, &QPushButton::clicked, this, &DetailBody::printRequested);
    connect(m_share, &QPushButton::clicked, this, &DetailBody::shareRequested);
    row->addWidget(m_print);
    row->addWidget(m_share);
    return actions;
}

ChipButton *DetailBody::addPaymentChip() const
{
    // The null check is needed because the cards exist only after the first showTransaction.
    return m_payment ? m_payment->chip() : nullptr;
}

ChipButton *DetailBody::customerChip() const
{
    return m_client ? m_client->chip() : nullptr;
}

QString DetailBody::customerText() const
{
    return m_customerName ? m_customerName->text() : QString();
}

QString DetailBody::customerInitial() const
{
    return m_customerInitial ? m_customerInitial->text() : QString();
}

QString DetailBody::customerPhone() const
{
    return m_customerPhone ? m_customerPhone->text() : QString();
}
