/*
 * Builds the edit form from the product and checks it when the user saves. The constructor fills
 * six line edits from ProductEditTexts::of and from the product's category name. Each edit is
 * wrapped in a FieldDecoration recorded in m_fields, and the two prices sit side by side. Pressing
 * Enregistrer runs validate, which marks each empty required field through its decoration.
 * saveRequested is emitted only when none of them is empty, and the opening screen then reads
 * texts().
 */
#include "views/product/product_edit_sheet.h"

#include "views/constants.h"
#include "views/widgets/field_decoration.h"
#include "views/widgets/screen_title.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace
{

QLineEdit *lineWith(const QString &text)
{
    auto *edit = new QLineEdit(text);
    // The cursor goes to the start so that a long prefilled text shows its beginning.
    edit->setCursorPosition(0);
    return edit;
}

QLineEdit *numericLineWith(const QString &text)
{
    // Only a hint for touch keyboards: a prefilled "null" must stay editable, and the form does
    // not require a number.
    QLineEdit *edit = lineWith(text);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return edit;
}

} // namespace

ProductEditSheet::ProductEditSheet(Product product, QWidget *parent)
    : BottomSheet(Sizing::FitContent, parent)
    , m_product(std::move(product))
{
    setAccessibleName(u"Modifier le produit"_s);
    const ProductEditTexts initial = ProductEditTexts::of(m_product);
    // The field shows the category's name, or stays empty when there is no category or no name;
    // being read-only, it cannot be changed here.
    m_category
        = lineWith(m_product.category ? m_product.category->name.value_or(QString()) : QString());
    m_category->setReadOnly(true);
    m_name = lineWith(initial.name);
    m_description = lineWith(initial.description);
    m_purchasePrice = numericLineWith(initial.purchasePrice);
    m_salePrice = numericLineWith(initial.salePrice);
    m_stock = numericLineWith(initial.stock);

    QVBoxLayout *form = contentLayout();
    form->setSpacing(12);
    auto *title = new QLabel(u"Modifier le produit"_s);
    setTitleFont(title);
    title->setAlignment(Qt::AlignCenter);
    form->addWidget(title);

    form->addWidget(addField(u"Catégorie"_s, m_category));
    form->addWidget(addField(u"Nom du produit"_s, m_name));
    form->addWidget(addField(u"Description du produit"_s, m_description));
    auto *prices = new QHBoxLayout;
    prices->setSpacing(12);
    // A stretch of 1 on each price shares the row equally, and AlignTop keeps their tops level
    // when only one of them shows an error message.
    prices->addWidget(addField(u"Prix d'achat"_s, m_purchasePrice), 1, Qt::AlignTop);
    prices->addWidget(addField(u"Prix de vente"_s, m_salePrice), 1, Qt::AlignTop);
    form->addLayout(prices);
    form->addWidget(addField(u"Quantité en stock"_s, m_stock));

    m_save = new QPushButton(u"Enregistrer"_s);
    m_save->setProperty("variant", u"primary"_s);
    m_save->setMinimumHeight(50);
    connect(m_save, &QPushButton::clicked, this, &ProductEditSheet::onSave);
    form->addWidget(m_save);
}

FieldDecoration *ProductEditSheet::addField(const QString &label, QLineEdit *editor)
{
    FieldDecoration *field = inputDecorationMethod(label, editor);
    // Recorded so that requireText can find the decoration that shows this editor's message.
    m_fields.insert(editor, field);
    return field;
}

bool ProductEditSheet::requireText(QLineEdit *editor, const QString &message)
{
    // Only an empty text fails: a single space counts as filled.
    const bool empty = editor->text().isEmpty();
    // Passing an empty message clears an earlier error, so a field fixed since the last attempt
    // loses its message.
    m_fields.value(editor)->setErrorText(empty ? message : QString());
    return !empty;
}

ProductEditTexts ProductEditSheet::texts() const
{
    return ProductEditTexts {
        .name = m_name->text(),
        .description = m_description->text(),
        .salePrice = m_salePrice->text(),
        .purchasePrice = m_purchasePrice->text(),
        .stock = m_stock->text(),
    };
}

QString ProductEditSheet::categoryText() const
{
    return m_category->text();
}

bool ProductEditSheet::validate()
{
    // Every field is checked, so all the messages show at once.
    bool valid = requireText(m_category, u"Sélectionnez une catégorie"_s);
    // requireText is placed first in each && so that it still runs after valid has become false.
    // The description is never checked and may stay empty.
    valid = requireText(m_name, u"Quel nom"_s) && valid;
    valid = requireText(m_purchasePrice, u"Le prix d'achat"_s) && valid;
    valid = requireText(m_salePrice, u"Le prix de vente"_s) && valid;
    valid = requireText(m_stock, u"Ajouter la quantité même si c'est 0"_s) && valid;
    return valid;
}

void ProductEditSheet::onSave()
{
    // Nothing is sent from here; the opening screen reacts to saveRequested.
    if (validate())
        Q_EMIT saveRequested();
}

bool ProductEditSheet::event(QEvent *event)
{
    const bool handled = BottomSheet::event(event);
    // The base class handles the event first. The panel is placed again only while the sheet is
    // open.
    if (event->type() == QEvent::LayoutRequest && isOpen())
        setHeightFraction(heightFraction()); // places the panel again at its new height
    return handled;
}
