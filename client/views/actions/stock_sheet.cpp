/*
 * Lays out a bottom sheet with the product's name, a stock field and a save button, and turns a
 * valid save into a raiseRequested signal carrying the new stock. The texts come from
 * ProductEditTexts::of at construction. texts() hands them back with the field's current stock.
 * setBusy disables the button, and onSave ignores presses while it is disabled. The only error
 * shown is for an empty field, and the sheet's height is refreshed after layout requests so that
 * the message fits.
 */
#include "views/actions/stock_sheet.h"

#include "core/text_forms.h"
#include "views/actions/stock_check.h"
#include "views/constants.h"
#include "views/widgets/field_decoration.h"
#include "views/widgets/screen_title.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace
{

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // Only ASCII digits stay. Digits of other scripts, for which isDigit is also true, are
        // dropped, so parseWhole sees only 0 to 9.
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
    }
    return digits;
}

} // namespace

StockSheet::StockSheet(Product product, QWidget *parent)
    : BottomSheet(Sizing::FitContent, parent)
    , m_product(std::move(product))
    , m_texts(ProductEditTexts::of(m_product))
{
    setAccessibleName(u"Ajuster la quantité"_s);
    QVBoxLayout *form = contentLayout();
    form->setSpacing(12);

    auto *title = new QLabel(u"Ajuster la quantité"_s);
    setTitleFont(title);
    form->addWidget(title);

    auto *name = new QLabel(u"Produit : "_s + m_texts.name);
    // Plain text, so a name containing markup characters is shown as typed.
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    form->addWidget(name);

    m_stock = new QLineEdit(m_texts.stock);
    m_stock->setInputMethodHints(Qt::ImhDigitsOnly);
    // Only digits stay, whatever is typed or pasted; the prefilled "null" of a product without
    // stock goes at the first edit.
    connect(m_stock, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString digits = digitsOf(text);
        if (digits != text)
            m_stock->setText(digits);
    });
    // Enter in the field saves the same way as the button.
    connect(m_stock, &QLineEdit::returnPressed, this, &StockSheet::onSave);
    m_stockField = inputDecorationMethod(u"Quantité en stock"_s, m_stock);
    form->addWidget(m_stockField);

    m_save = new QPushButton(u"Enregistrer"_s);
    m_save->setProperty("variant", u"primary"_s);
    m_save->setMinimumHeight(50);
    connect(m_save, &QPushButton::clicked, this, &StockSheet::onSave);
    form->addWidget(m_save);
}

ProductEditTexts StockSheet::texts() const
{
    ProductEditTexts texts = m_texts;
    texts.stock = m_stock->text();
    return texts;
}

QString StockSheet::errorText() const
{
    return m_stockField->errorText();
}

void StockSheet::setBusy(bool busy)
{
    m_save->setEnabled(!busy);
}

void StockSheet::onSave()
{
    // A disabled button means an update is running, and this check also stops Enter.
    if (!m_save->isEnabled())
        return;
    if (m_stock->text().isEmpty()) {
        m_stockField->setErrorText(u"Ajoutez la quantité"_s);
        return;
    }
    m_stockField->setErrorText(QString());
    // Unreadable text becomes 0 and is ignored like 0. For example, with a stock of 5, typing 8
    // emits 8, while 5 or 3 emits nothing.
    const qint64 stock = TextForms::parseWhole(m_stock->text(), 0);
    if (stock > 0 && stock > stockOf(m_product))
        Q_EMIT raiseRequested(stock);
}

bool StockSheet::event(QEvent *event)
{
    const bool handled = BottomSheet::event(event);
    // Only while the sheet is open. The base handling runs first, and its result is returned
    // unchanged.
    if (event->type() == QEvent::LayoutRequest && isOpen())
        setHeightFraction(heightFraction()); // the validation message changes the height
    return handled;
}
