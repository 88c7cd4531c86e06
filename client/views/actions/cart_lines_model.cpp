/*
 * Keeps the cart lines shown in the list and, separately, the text of each line's two fields,
 * keyed by product id. setLines brings in the cart's lines and gives new ids their fields from the
 * numbers, while existing texts stay as typed; syncFieldsFromLines overwrites them all from the
 * numbers. Typing by the user enters through setData, which stores the text and emits fieldEdited,
 * while setFieldText stores a text without that signal. Both announce the change with dataChanged
 * on the rows of that id.
 */
#include "views/actions/cart_lines_model.h"

#include "core/text_forms.h"

using namespace Qt::StringLiterals;

CartLinesModel::CartLinesModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void CartLinesModel::setLines(const QList<CartItem> &lines)
{
    // Fields are created before any row can be painted, so every shown line has its texts.
    for (const CartItem &line : lines)
        ensureFields(line);

    // When the ids are the same and in the same order, rows are updated one by one and an open
    // editor is kept. Any added, removed or reordered line resets the model. For example, [A, B]
    // to [A, B] with B's quantity changed signals only row 1, while [A, B] to [B, A] resets.
    bool sameProducts = lines.size() == m_lines.size();
    for (qsizetype row = 0; sameProducts && row < lines.size(); ++row)
        sameProducts = lines.at(row).id == m_lines.at(row).id;
    if (!sameProducts) {
        beginResetModel();
        m_lines = lines;
        endResetModel();
        return;
    }
    const QList<CartItem> before = std::exchange(m_lines, lines);
    for (qsizetype row = 0; row < lines.size(); ++row) {
        if (!(before.at(row) == lines.at(row)))
            Q_EMIT dataChanged(index(int(row)), index(int(row)));
    }
}

void CartLinesModel::syncFieldsFromLines()
{
    for (const CartItem &line : std::as_const(m_lines)) {
        ensureFields(line);
        Texts &texts = m_fields[line.id];
        texts.quantity = TextForms::numberText(line.quantity);
        texts.unitPrice = TextForms::numberText(line.unitPrice);
    }
    // One signal covers all rows and is limited to the two text roles. It is skipped when there
    // are no rows, because index(rowCount() - 1) would then be invalid.
    if (!m_lines.isEmpty())
        Q_EMIT dataChanged(
            index(0), index(rowCount() - 1), { QuantityTextRole, UnitPriceTextRole });
}

QString CartLinesModel::fieldText(qint64 id, Field field) const
{
    const auto found = m_fields.constFind(id);
    if (found == m_fields.cend())
        return QString();
    return field == Field::quantity ? found->quantity : found->unitPrice;
}

void CartLinesModel::setFieldText(qint64 id, Field field, const QString &text)
{
    // operator[] creates the entry if the id has none yet.
    Texts &texts = m_fields[id];
    (field == Field::quantity ? texts.quantity : texts.unitPrice) = text;
    emitRowsOf(id, { roleOf(field) });
}

void CartLinesModel::discardFields(qint64 id)
{
    m_fields.remove(id);
}

void CartLinesModel::discardAllFields()
{
    m_fields.clear();
}

int CartLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant CartLinesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CartItem &line = m_lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return line.name;
    case IdRole:
        return line.id;
    case QuantityTextRole:
        return fieldText(line.id, Field::quantity);
    case UnitPriceTextRole:
        return fieldText(line.id, Field::unitPrice);
    case LineTotalTextRole:
        return QString(TextForms::numberText(line.total()) + u" FCFA"_s);
    case Qt::AccessibleTextRole:
        return QString(line.name + u", "_s + TextForms::numberText(line.quantity) + u" x "_s
            + TextForms::numberText(line.unitPrice));
    default:
        return {};
    }
}

bool CartLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    if (role != QuantityTextRole && role != UnitPriceTextRole)
        return false;
    const Field field = role == QuantityTextRole ? Field::quantity : Field::unitPrice;
    const qint64 id = m_lines.at(index.row()).id;
    const QString text = value.toString();
    // Storing the same text again emits nothing, so committing unchanged text does not touch the
    // cart.
    if (fieldText(id, field) == text)
        return true;
    setFieldText(id, field, text);
    Q_EMIT fieldEdited(id, field, text);
    return true;
}

Qt::ItemFlags CartLinesModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

void CartLinesModel::ensureFields(const CartItem &line)
{
    // Existing texts are never overwritten here. This is how a typed entry, and the texts of a
    // line that went down to zero units, survive setLines.
    if (m_fields.contains(line.id))
        return;
    m_fields.insert(line.id,
        Texts { TextForms::numberText(line.quantity), TextForms::numberText(line.unitPrice) });
}

void CartLinesModel::emitRowsOf(qint64 id, const QList<int> &roles)
{
    // Emits for every row that holds the id; the scan is linear in the number of lines.
    for (qsizetype row = 0; row < m_lines.size(); ++row) {
        if (m_lines.at(row).id == id)
            Q_EMIT dataChanged(index(int(row)), index(int(row)), roles);
    }
}
