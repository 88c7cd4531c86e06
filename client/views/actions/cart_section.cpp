/*
 * Builds the cart panel and connects the line model and its delegate to the shared cart notifier.
 * Edits flow one way: the model or the delegate reports a typed text, a completed entry, a
 * take-one or a remove, this class applies it to the cart, and then it emits totalsNeedSync or
 * fieldsNeedSync for the screen to refresh. The screen drives redraws back through showCart and
 * syncFieldsFromCart, and fitHeight sizes the stacked body after every redraw.
 */
#include "views/actions/cart_section.h"

#include "core/text_forms.h"
#include "providers/notifiers/cart_notifier.h"
#include "views/actions/cart_line_delegate.h"
#include "views/app_colors.h"
#include "views/widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Field = CartLinesModel::Field;

CartSection::CartSection(CartNotifier &cart, QWidget *parent)
    : QWidget(parent)
    , m_cart(cart)
    , m_model(new CartLinesModel(this))
    , m_lines(new QListView)
    , m_clear(new QPushButton(u"Vider"_s))
    , m_empty(new QLabel(u"Aucun produit sélectionné."_s))
    , m_body(new QStackedWidget)
{
    auto *title = new QLabel(u"Produits sélectionnés"_s);
    QFont titleFont = title->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);

    m_clear->setIcon(tintedIcon(u"delete"_s, AppColors::red, 18));
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setStyleSheet(u"QPushButton { background: transparent; border: none; color: %1; "
                           "padding: 4px 8px; } QPushButton:hover { background: #FEF2F2; }"_s.arg(
                               AppColors::red.name()));
    connect(m_clear, &QPushButton::clicked, this, &CartSection::clearRequested);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(title, 1);
    header->addWidget(m_clear);

    m_lines->setModel(m_model);
    m_delegate = new CartLineDelegate(m_lines);
    m_lines->setItemDelegate(m_delegate);
    m_lines->setUniformItemSizes(true);
    m_lines->setSelectionMode(QAbstractItemView::NoSelection);
    // Only the edit key opens an editor from the view. Clicks on the fields reach the delegate's
    // editorEvent, which opens the right field.
    m_lines->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_lines->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lines->setAccessibleName(u"Produits sélectionnés"_s);

    m_empty->setProperty("tone", u"muted"_s);
    m_empty->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_body->addWidget(m_empty);
    m_body->addWidget(m_lines);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(header);
    layout->addWidget(m_body);

    connect(m_model, &CartLinesModel::fieldEdited, this, &CartSection::onFieldEdited);
    connect(m_delegate, &CartLineDelegate::entryCompleted, this, &CartSection::onEntryCompleted);
    connect(m_delegate, &CartLineDelegate::takeOneRequested, this, &CartSection::takeOne);
    connect(m_delegate, &CartLineDelegate::removeRequested, this, &CartSection::removeLine);
    // Draws the cart as it stands when the section is built.
    showCart(m_cart.state());
}

void CartSection::showCart(const CartState &cart)
{
    m_model->setLines(cart.items);
    m_clear->setVisible(!cart.isEmpty());
    // The cast gives both branches of the conditional the same pointer type.
    m_body->setCurrentWidget(cart.isEmpty() ? static_cast<QWidget *>(m_empty) : m_lines);
    fitHeight();
}

void CartSection::syncFieldsFromCart()
{
    // setLines runs first, so lines added since the last redraw have rows and fields before their
    // texts are rewritten.
    m_model->setLines(m_cart.state().items);
    m_model->syncFieldsFromLines();
}

void CartSection::discardAllFields()
{
    m_model->discardAllFields();
}

void CartSection::setLinesHeightLimit(int height)
{
    m_heightLimit = height;
    fitHeight();
}

QWidget *CartSection::currentBody() const
{
    return m_body->currentWidget();
}

void CartSection::fitHeight()
{
    const int rows = m_model->rowCount();
    if (rows == 0) {
        // An empty cart shows only the label, with 8 px of extra room.
        m_body->setFixedHeight(m_empty->sizeHint().height() + 8);
        return;
    }
    int height = rows * CartLineDelegate::lineHeight + 2 * m_lines->frameWidth();
    // The limit never cuts below one full line. With a frame of 1, three lines need 314 px; a
    // limit of 200 gives 200, and a limit of 50 gives 104.
    if (m_heightLimit > 0)
        height = qMin(height, qMax(m_heightLimit, CartLineDelegate::lineHeight));
    m_body->setFixedHeight(height);
}

void CartSection::onFieldEdited(qint64 id, Field field, const QString &text)
{
    if (field == Field::quantity) {
        const double quantity = TextForms::parseFractionOrDouble(text);
        // A quantity of 0 or below leaves the cart unchanged and the text as typed, until Enter
        // settles it.
        if (quantity <= 0)
            return;
        m_cart.updateQuantity(id, quantity);
    } else {
        // An unreadable or negative price is likewise ignored while typing.
        const std::optional<double> price = TextForms::tryParseDecimal(text);
        if (!price || *price < 0)
            return;
        m_cart.updateUnitPrice(id, *price);
    }
    Q_EMIT totalsNeedSync();
}

void CartSection::onEntryCompleted(qint64 id, Field field)
{
    const QString text = m_model->fieldText(id, field);
    if (field == Field::quantity) {
        // Enter settles an entry that is still invalid: the quantity falls back to 1, both in the
        // field and in the cart. A valid entry was already applied while it was typed.
        if (TextForms::parseFractionOrDouble(text) <= 0) {
            m_model->setFieldText(id, field, u"1"_s);
            m_cart.updateQuantity(id, 1);
        }
    } else if (TextForms::parseDecimal(text, 0) < 0) {
        m_model->setFieldText(id, field, u"0"_s);
        m_cart.updateUnitPrice(id, 0);
    }
    // The totals are refreshed even when nothing was changed.
    Q_EMIT totalsNeedSync();
}

void CartSection::takeOne(qint64 id)
{
    // Takes one unit off. The line's fields are kept, so they serve again if the product is added
    // back.
    m_cart.removeItem(id);
    Q_EMIT fieldsNeedSync();
}

void CartSection::removeLine(qint64 id)
{
    m_cart.deleteItem(id);
    // Deleting the line also drops its texts, so a later add starts again from the cart's numbers.
    m_model->discardFields(id);
    Q_EMIT fieldsNeedSync();
}
