/*
 * Hands a transaction's product lines to a list view, one row per line, with each role's text
 * built on demand from the stored line rather than cached. setLines replaces the whole list and
 * resets the model, so views reload every row; there are no per-row inserts or updates. rowCount
 * and data treat the model as a flat list, and roleNames exposes the four card roles under the
 * names "quantity", "name", "unitPrice" and "lineTotal".
 */
#include "views/transaction/detail_lines_model.h"

#include "core/text_forms.h"
#include "views/transaction/transaction_words.h"

using namespace Qt::StringLiterals;

namespace
{

QString productName(const TransactionDetail &line)
{
    // A missing product, a missing name and an empty name all show the same dash, so the card
    // never has a blank name cell.
    if (!line.product || !line.product->name || line.product->name->isEmpty())
        return u"—"_s;
    return *line.product->name;
}

} // namespace

void DetailLinesModel::setLines(const QList<TransactionDetail> &lines)
{
    // A full reset rather than row signals: the new list may differ in length and content, and
    // views must drop every old row.
    beginResetModel();
    m_lines = lines;
    endResetModel();
}

int DetailLinesModel::rowCount(const QModelIndex &parent) const
{
    // Rows exist only at the top level; a valid parent would mean asking for children of a row,
    // which a flat list has none of.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant DetailLinesModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes from another model or outside the list before at() is reached, so a stale
    // index yields an empty QVariant instead of an out-of-range access.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TransactionDetail &line = m_lines.at(index.row());
    switch (role) {
    // The plain display text is the product name, so a default view without a delegate still lists
    // names.
    case Qt::DisplayRole:
    case NameRole:
        return productName(line);
    case QuantityRole:
        return QString(TextForms::quantityText(line.quantityValue()) + u"x"_s);
    case UnitPriceRole:
        return QString(TextForms::frenchWhole(line.unitPriceValue()) + u" FCFA / unité"_s);
    case LineTotalRole:
        return DetailWords::money(line.lineTotal());
    // A screen reader hears the whole row in one phrase, e.g. "3 × Riz, 4 500 FCFA", instead of
    // four separate cells.
    case Qt::AccessibleTextRole:
        return QString(TextForms::quantityText(line.quantityValue()) + u" × "_s + productName(line)
            + u", "_s + DetailWords::money(line.lineTotal()));
    default:
        return {};
    }
}

QHash<int, QByteArray> DetailLinesModel::roleNames() const
{
    return { { QuantityRole, "quantity" }, { NameRole, "name" }, { UnitPriceRole, "unitPrice" },
        { LineTotalRole, "lineTotal" } };
}
