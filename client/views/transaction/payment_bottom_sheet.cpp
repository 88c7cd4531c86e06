/*
 * Builds the payment sheet's form and turns the user's entry into a single validated amount for
 * the screen to send. The button and the Return key share onSave, which does nothing while the
 * sheet is busy and otherwise emits amountSubmitted only when validate accepts the text. The
 * screen is expected to call setBusy(true) while the payment travels, which hides the button
 * behind a progress ring and freezes the field. The sheet never closes itself.
 */
#include "views/transaction/payment_bottom_sheet.h"

#include "core/text_forms.h"
#include "views/constants.h"
#include "views/transaction/transaction_words.h"
#include "views/widgets/field_decoration.h"
#include "views/widgets/progress_ring.h"
#include "views/widgets/screen_title.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The remaining amount is fixed at construction; a new remaining amount needs a new sheet.
PaymentBottomSheet::PaymentBottomSheet(double remainingAmount, QWidget *parent)
    : BottomSheet(Sizing::FitContent, parent)
    , m_remaining(new QLabel(u"Montant restant : "_s + DetailWords::money(remainingAmount)))
    , m_amount(new QLineEdit)
{
    setAccessibleName(u"Ajouter un paiement"_s);
    QVBoxLayout *form = contentLayout();
    form->setSpacing(12);

    auto *title = new QLabel(u"Ajouter un paiement"_s);
    setTitleFont(title);
    form->addWidget(title);

    // Plain text, so an amount string is never read as rich-text markup.
    m_remaining->setTextFormat(Qt::PlainText);
    m_remaining->setProperty("tone", u"muted"_s);
    QFont remainingFont = m_remaining->font();
    remainingFont.setPixelSize(15);
    m_remaining->setFont(remainingFont);
    form->addWidget(m_remaining);

    // Asks on-screen keyboards for a number layout; the field itself still accepts any text, which
    // validate then checks.
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_amountField = inputDecorationMethod(u"Montant payé (FCFA)"_s, m_amount);
    form->addWidget(m_amountField);

    m_save = new QPushButton(u"Enregistrer le paiement"_s);
    m_save->setProperty("variant", u"primary"_s);
    m_save->setMinimumHeight(50);
    form->addWidget(m_save);
    // The ring sits in the same column as the button and is shown only in its place while busy.
    m_ring = new ProgressRing(32);
    m_ring->hide();
    form->addWidget(m_ring, 0, Qt::AlignHCenter);

    connect(m_save, &QPushButton::clicked, this, &PaymentBottomSheet::onSave);
    // Return in the field saves just like the button, so both paths meet the busy check in onSave.
    connect(m_amount, &QLineEdit::returnPressed, this, &PaymentBottomSheet::onSave);
    // Focusing the sheet puts the cursor straight into the amount field.
    setFocusProxy(m_amount);
}

std::optional<double> PaymentBottomSheet::validate()
{
    const QString text = m_amount->text();
    // An empty field gets its own message before parsing, so "Entrez le montant" and "Montant
    // invalide" stay distinct.
    if (text.isEmpty()) {
        m_amountField->setErrorText(u"Entrez le montant"_s);
        return std::nullopt;
    }
    const std::optional<double> amount = TextForms::tryParseDecimal(text);
    // Text that does not parse, zero and negative amounts all fail here; "0" gives "Montant
    // invalide".
    if (!amount || *amount <= 0) {
        m_amountField->setErrorText(u"Montant invalide"_s);
        return std::nullopt;
    }
    // A valid entry clears any message left by an earlier failed attempt.
    m_amountField->setErrorText(QString());
    return amount;
}

void PaymentBottomSheet::setBusy(bool busy)
{
    m_busy = busy;
    m_save->setVisible(!busy);
    m_ring->setVisible(busy);
    // Read-only rather than disabled, so the sent amount stays visible but cannot be changed while
    // it is on its way.
    m_amount->setReadOnly(busy);
}

QString PaymentBottomSheet::remainingText() const
{
    return m_remaining->text();
}

void PaymentBottomSheet::onSave()
{
    // Guards against Return being pressed while busy, since the hidden button alone does not stop
    // the key.
    if (m_busy)
        return;
    const std::optional<double> amount = validate();
    if (amount)
        Q_EMIT amountSubmitted(*amount);
}

bool PaymentBottomSheet::event(QEvent *event)
{
    // The base class handles the event first, so the new content size is known before the panel is
    // placed again.
    const bool handled = BottomSheet::event(event);
    if (event->type() == QEvent::LayoutRequest && isOpen())
        setHeightFraction(heightFraction()); // places the panel again at its new height
    return handled;
}
