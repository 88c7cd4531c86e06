/*
 * Paints each cart line as a rounded card and runs the in-place editing of its quantity and
 * unit-price fields. The static geometry helpers are the single source of positions: paint draws
 * at them, editorEvent hit-tests clicks against them and updateEditorGeometry lays the line editor
 * over them, so changing a layout constant moves drawing, clicks and editors together. A click on
 * a field goes through editField, which records the field in m_pending before asking the view to
 * edit, and createEditor reads it back. Each editor carries its field and line id as properties,
 * which later key presses and commits read, and m_open tracks the one live editor.
 */
#include "views/actions/cart_line_delegate.h"

#include "views/app_colors.h"
#include "views/widgets/icons.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;
using Field = CartLinesModel::Field;

namespace
{

constexpr int padding = 10;
constexpr int fieldHeight = 30;
constexpr int rowGap = 4;
constexpr int quantityWidth = 64;
constexpr int unitPriceWidth = 120;
const QColor cardFill { 0xF9, 0xFA, 0xFB };
// Names of the dynamic properties that createEditor stamps on each editor; fieldOf and the key
// handling read them back, since one delegate serves both fields of every line.
const char *const fieldProperty = "cartField";
const char *const idProperty = "cartLineId";

QString unitPriceLabel()
{
    return u"Prix unitaire : "_s;
}

// The font of the fields and labels; fieldRect measures the unit-price label with it, so paint and
// the geometry agree only while both use this font.
QFont labelFont(const QFont &base)
{
    QFont font = base;
    font.setPixelSize(14);
    return font;
}

// The card leaves 3 px above and below each line, which forms the gap between lines, and 4 px on
// the right.
QRect cardOf(const QRect &rect)
{
    return rect.adjusted(0, 3, -4, -3);
}

// The left edge of the pair of icons: two icons plus the 6 px gap between them, kept padding away
// from the card's right edge. With iconSize 26 and padding 10 this is card.right() - 68, and the
// remove icon then ends at card.right() - 10.
int iconsLeft(const QRect &rect)
{
    return cardOf(rect).right() - padding - 2 * CartLineDelegate::iconSize - 6;
}

void drawField(QPainter *painter, const QRect &box, const QString &text, const QFont &font)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppColors::fieldFill);
    painter->drawRoundedRect(box, 8, 8);
    painter->setPen(AppColors::textDark);
    painter->setFont(font);
    const QRect inside = box.adjusted(8, 0, -8, 0);
    painter->drawText(inside, Qt::AlignLeft | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(text, Qt::ElideRight, inside.width()));
}

void drawTakeOne(QPainter *painter, const QRect &box)
{
    // The minus sits on a circle inset 3 px in the icon box, and its bar spans half the circle's
    // diameter: a 26 px box gives a 20 px circle and a 10 px bar.
    const QRectF circle = QRectF(box).adjusted(3, 3, -3, -3);
    painter->setPen(QPen(AppColors::amber, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(circle);
    const qreal half = circle.width() / 4;
    painter->drawLine(QPointF(circle.center().x() - half, circle.center().y()),
        QPointF(circle.center().x() + half, circle.center().y()));
}

} // namespace

CartLineDelegate::CartLineDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

// The quantity field sits at the top-left of the card. The unit-price field is one row lower
// (fieldHeight + rowGap) and pushed right by the width of the "Prix unitaire : " label in the
// label font, so the label that paint draws fits in front of it.
QRect CartLineDelegate::fieldRect(const QRect &rect, const QFont &font, Field field)
{
    const QRect card = cardOf(rect);
    const int top = card.top() + padding;
    if (field == Field::quantity)
        return QRect(card.left() + padding, top, quantityWidth, fieldHeight);
    const int labelWidth = QFontMetrics(labelFont(font)).horizontalAdvance(unitPriceLabel());
    return QRect(card.left() + padding + labelWidth, top + fieldHeight + rowGap, unitPriceWidth,
        fieldHeight);
}

QRect CartLineDelegate::takeOneRect(const QRect &rect)
{
    const QRect card = cardOf(rect);
    // Both icons are centred vertically in the card rather than aligned with a field row.
    return QRect(iconsLeft(rect), card.center().y() - iconSize / 2, iconSize, iconSize);
}

QRect CartLineDelegate::removeRect(const QRect &rect)
{
    // The remove icon is the take-one box moved right by one icon plus the 6 px gap.
    return takeOneRect(rect).translated(iconSize + 6, 0);
}

void CartLineDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // save and restore keep the pen, brush, font and render-hint changes out of the painting of
    // other rows.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardOf(option.rect);
    painter->setPen(QPen(AppColors::borderGrey, 1));
    painter->setBrush(cardFill);
    // The half-pixel inset puts the 1 px border on pixel centres, so it stays sharp with
    // antialiasing.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    const QFont text = labelFont(option.font);
    QFont bold = text;
    bold.setPixelSize(15);
    bold.setBold(true);

    const QRect quantity = fieldRect(option.rect, option.font, Field::quantity);
    drawField(painter, quantity, index.data(CartLinesModel::QuantityTextRole).toString(), text);
    painter->setPen(AppColors::textDark);
    painter->setFont(text);
    const QRect times(quantity.right() + 6, quantity.top(), 14, fieldHeight);
    painter->drawText(times, Qt::AlignCenter, u"x"_s);
    painter->setFont(bold);
    // The name fills the space from after the "x" up to 6 px short of the icons, and is elided to
    // that width.
    const QRect name(times.right() + 6, quantity.top(), iconsLeft(option.rect) - times.right() - 12,
        fieldHeight);
    painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(
            index.data(CartLinesModel::NameRole).toString(), Qt::ElideRight, name.width()));

    const QRect price = fieldRect(option.rect, option.font, Field::unitPrice);
    painter->setFont(text);
    painter->setPen(AppColors::textGrey);
    painter->drawText(QRect(card.left() + padding, price.top(), price.left(), fieldHeight),
        Qt::AlignLeft | Qt::AlignVCenter, unitPriceLabel());
    drawField(painter, price, index.data(CartLinesModel::UnitPriceTextRole).toString(), text);

    // The total row takes whatever height remains in the card below the unit-price row.
    const QRect total(card.left() + padding, price.bottom() + rowGap + 1,
        iconsLeft(option.rect) - card.left() - padding, card.bottom() - price.bottom() - rowGap);
    painter->setPen(AppColors::textGrey);
    painter->drawText(total, Qt::AlignLeft | Qt::AlignVCenter,
        u"Prix total : "_s + index.data(CartLinesModel::LineTotalTextRole).toString());

    drawTakeOne(painter, takeOneRect(option.rect));
    painter->drawPixmap(removeRect(option.rect).adjusted(1, 1, -1, -1),
        tintedPixmap(
            u"delete"_s, AppColors::red, iconSize - 2, painter->device()->devicePixelRatioF()));
    painter->restore();
}

QSize CartLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Every line has the same fixed height; CartSection sizes the list from this same constant.
    return QSize(option.rect.width(), lineHeight);
}

void CartLineDelegate::editField(const QModelIndex &index, Field field)
{
    // A click on the field whose editor is already open only gives that editor focus back, so the
    // text being typed stays. Any other open editor is closed first; its keystrokes have already
    // reached the model as they were typed.
    if (m_open) {
        if (m_open->property(idProperty).toLongLong()
                == index.data(CartLinesModel::IdRole).toLongLong()
            && fieldOf(m_open) == field) {
            m_open->setFocus();
            return;
        }
        finishEditor(m_open);
    }
    // createEditor has no field parameter, so the field travels through m_pending. setCurrentIndex
    // makes this line current, which the Tab handling reads back.
    m_pending = field;
    m_view->setCurrentIndex(index);
    m_view->edit(index);
}

QWidget *CartLineDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    // The field and line id are stored on the editor itself, because m_pending is reset below and
    // the row of a line can change while its editor is open.
    editor->setProperty(fieldProperty, int(m_pending));
    editor->setProperty(idProperty, index.data(CartLinesModel::IdRole));
    editor->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    editor->setAccessibleName(m_pending == Field::quantity ? u"Quantité"_s : u"Prix unitaire"_s);
    editor->setStyleSheet(
        u"QLineEdit { background: %1; border: 2px solid %2; border-radius: 8px; "
        "padding: 0px 6px; }"_s.arg(AppColors::fieldFill.name(), AppColors::brandGreen.name()));
    QFont font = labelFont(parent->font());
    editor->setFont(font);
    // Every keystroke reaches the model at once: the cart follows the typing.
    // (createEditor is const by its signature; the editor's signals are the delegate's business.)
    auto *self = const_cast<CartLineDelegate *>(this);
    connect(
        editor, &QLineEdit::textEdited, self, [self, editor] { Q_EMIT self->commitData(editor); });
    m_open = editor;
    m_pending = Field::quantity; // a key-opened editor starts on the quantity
    return editor;
}

void CartLineDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    // The text comes from the model's text role for this editor's field rather than from the
    // cart's numbers, so an unfinished entry is shown as it was typed.
    const QString text = index.data(CartLinesModel::roleOf(fieldOf(editor))).toString();
    // Only a text set by the screen replaces what is shown; the typed text keeps its cursor.
    if (line && line->text() != text)
        line->setText(text);
}

void CartLineDelegate::setModelData(
    QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // Writes the raw text. CartLinesModel::setData announces it with fieldEdited only when it
    // differs from the stored text.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        model->setData(index, line->text(), CartLinesModel::roleOf(fieldOf(editor)));
}

void CartLineDelegate::updateEditorGeometry(
    QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Places the editor exactly over the painted box of its own field.
    editor->setGeometry(fieldRect(option.rect, option.font, fieldOf(editor)));
}

bool CartLineDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Only the release of a button is handled here, and presses and other events keep the default
    // handling. A release of any button other than the left one does nothing.
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint at = mouse->position().toPoint();
    const qint64 id = index.data(CartLinesModel::IdRole).toLongLong();
    // The icons are tested before the fields. The first area that contains the point wins, and the
    // event is consumed.
    if (takeOneRect(option.rect).contains(at)) {
        Q_EMIT takeOneRequested(id);
        return true;
    }
    if (removeRect(option.rect).contains(at)) {
        Q_EMIT removeRequested(id);
        return true;
    }
    // A click on a field opens its editor; a click anywhere else on the card does nothing.
    for (const Field field : { Field::quantity, Field::unitPrice }) {
        if (fieldRect(option.rect, option.font, field).contains(at)) {
            editField(index, field);
            return true;
        }
    }
    return false;
}

bool CartLineDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // The base delegate installs this filter on its editors. Only key presses in a line editor get
    // special handling here; everything else, including Tab in the unit-price field, goes to the
    // default handling, which for Tab commits the text and moves on to the next item.
    auto *editor = qobject_cast<QLineEdit *>(watched);
    if (!editor || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const Field field = fieldOf(editor);
    const qint64 id = editor->property(idProperty).toLongLong();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // What the screen does with the completed entry may rewrite the field: the editor shows
        // it until it closes, and is not touched once gone.
        const QPointer<QLineEdit> guard(editor);
        Q_EMIT commitData(editor);
        Q_EMIT entryCompleted(id, field);
        if (guard)
            finishEditor(guard);
        return true;
    }
    case Qt::Key_Tab:
        if (field == Field::quantity) {
            // The index is taken before the commit and kept persistent, because the commit may
            // change the cart and its rows. The unit-price editor must open on the same line, or
            // not at all if that line is gone.
            const QPersistentModelIndex index = m_view->currentIndex();
            const QPointer<QLineEdit> guard(editor);
            Q_EMIT commitData(editor);
            if (guard)
                finishEditor(guard);
            if (index.isValid())
                editField(index, Field::unitPrice);
            return true;
        }
        break;
    default:
        break;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

Field CartLineDelegate::fieldOf(const QWidget *editor)
{
    // Reads back the field that createEditor stored. An editor without the property reads as 0,
    // which is the quantity.
    return Field(editor->property(fieldProperty).toInt());
}

void CartLineDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // The base destroyEditor deletes the editor later, so the guarded pointer would still see it.
    // Clearing it now keeps editField and openEditor from treating an editor that is closing as
    // open.
    if (m_open == editor)
        m_open.clear();
    QStyledItemDelegate::destroyEditor(editor, index);
}

void CartLineDelegate::finishEditor(QLineEdit *editor)
{
    // NoHint closes the editor without the view moving to another line or opening one.
    Q_EMIT closeEditor(editor, NoHint);
}
