/*
 * Keeps the catalogue, its lower-case names and the shown catalogue positions in step.
 * setCatalogue recomputes the names and filters again with the current query. setQuery filters
 * again, searching only the shown rows when the new query extends the old one. Both compute the
 * rows before the reset and swap them in between beginResetModel and endResetModel. data reads
 * through m_rows into the catalogue.
 */
#include "views/product/product_list_model.h"

#include <utility>

ProductListModel::ProductListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

std::optional<QString> ProductListModel::firstPicturePath(const Product &product)
{
    if (!product.images || product.images->isEmpty())
        return std::nullopt;
    return product.images->constFirst().imageUrl;
}

void ProductListModel::setCatalogue(const QList<Product> &catalogue)
{
    QList<QString> lowerNames;
    lowerNames.reserve(catalogue.size());
    // Lower-casing is done once here, so each keystroke only needs contains. An absent name
    // becomes empty, which matches only the empty query.
    for (const Product &product : catalogue)
        lowerNames.append(product.name.value_or(QString()).toLower());

    beginResetModel();
    m_catalogue = catalogue;
    m_lowerNames = std::move(lowerNames);
    // No within list is passed, because the old rows belong to the previous catalogue and every
    // name must be searched again.
    m_rows = matchingRows(m_query, nullptr);
    endResetModel();
}

void ProductListModel::setQuery(const QString &lowerCaseText)
{
    if (lowerCaseText == m_query)
        return;
    // Typing one more letter can only narrow what is shown: search the shown rows alone.
    const bool narrows = lowerCaseText.startsWith(m_query);
    QList<int> rows = matchingRows(lowerCaseText, narrows ? &m_rows : nullptr);
    beginResetModel();
    m_query = lowerCaseText;
    m_rows = std::move(rows);
    endResetModel();
}

QList<int> ProductListModel::matchingRows(const QString &query, const QList<int> *within) const
{
    QList<int> rows;
    // An empty query over the whole catalogue gives every position 0..n-1 in order, without
    // testing any name.
    if (query.isEmpty() && !within) {
        rows.resize(m_lowerNames.size());
        for (int i = 0; i < int(rows.size()); ++i)
            rows[i] = i;
        return rows;
    }
    if (within) {
        rows.reserve(within->size());
        // within is ascending, so the result stays in catalogue order.
        for (const int row : *within) {
            if (m_lowerNames.at(row).contains(query))
                rows.append(row);
        }
        return rows;
    }
    for (int row = 0; row < int(m_lowerNames.size()); ++row) {
        if (m_lowerNames.at(row).contains(query))
            rows.append(row);
    }
    return rows;
}

int ProductListModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ProductListModel::data(const QModelIndex &index, int role) const
{
    // Invalid indices, indices from another model and rows out of range all give an empty
    // QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Product &product = productAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case NameRole:
        return product.name.value_or(QString());
    case ProductRole:
        return QVariant::fromValue(product);
    case IdRole:
        // Absent values become invalid QVariants; the cell delegate shows an invalid stock as
        // "null" and an invalid picture path as an empty box.
        return product.id ? QVariant(*product.id) : QVariant();
    case StockRole:
        return product.stock ? QVariant(*product.stock) : QVariant();
    case PicturePathRole: {
        const std::optional<QString> path = firstPicturePath(product);
        return path ? QVariant(*path) : QVariant();
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> ProductListModel::roleNames() const
{
    // Starts from the base class's names, so the standard roles keep theirs.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ProductRole, "product");
    names.insert(NameRole, "name");
    names.insert(IdRole, "id");
    names.insert(StockRole, "stock");
    names.insert(PicturePathRole, "picturePath");
    return names;
}
