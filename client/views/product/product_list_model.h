#pragma once

// The catalogue as the product grids show it (the products screen, the sale screen): the whole
// list of the catalogue holder, narrowed to the products whose lower-case name contains the
// query, always in catalogue order. A product without a name counts as the empty text; the query
// is used as given (the screens lower-case it and keep spaces), and the empty query shows every
// product.
//
// Filtering runs at each keystroke over catalogues of tens of thousands of products, so the
// lower-case names are computed once per catalogue, a query that extends the previous one only
// narrows the rows already shown, and the model is reset rather than moved row by row.

#include "models/product.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <optional>

class ProductListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        ProductRole = Qt::UserRole + 1, // the Product record
        NameRole, // the name, "" when absent
        IdRole, // the id, or an invalid QVariant when absent
        StockRole, // the stock quantity, or an invalid QVariant when absent
        PicturePathRole, // the first picture's path, or an invalid QVariant (see firstPicturePath)
    };

    explicit ProductListModel(QObject *parent = nullptr);

    // Takes a new catalogue and shows it narrowed by the current query.
    void setCatalogue(const QList<Product> &catalogue);
    // Shows the products whose lower-case name contains lowerCaseText.
    void setQuery(const QString &lowerCaseText);

    QString query() const { return m_query; }
    const QList<Product> &catalogue() const { return m_catalogue; }
    // The product shown at row (0 <= row < rowCount()).
    const Product &productAt(int row) const { return m_catalogue.at(m_rows.at(row)); }

    // The path of the product's first picture: absent when the product has no picture or when its
    // first picture has no path, even if a later one has one.
    static std::optional<QString> firstPicturePath(const Product &product);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<int> matchingRows(const QString &query, const QList<int> *within) const;

    QList<Product> m_catalogue;
    QList<QString> m_lowerNames; // one per catalogue product, same order
    QString m_query;
    QList<int> m_rows; // catalogue positions of the shown products, ascending
};
