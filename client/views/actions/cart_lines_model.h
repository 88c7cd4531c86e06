#pragma once

// The cart's lines as the sale screen lists them, with the text of each line's quantity and
// unit-price fields. The texts are kept by product id, apart from the rows: they hold what the
// user typed (which may differ from the cart until the entry is completed), they survive a line
// that went when its last unit was taken off (and serve again if the product comes back), and
// they go only when discarded (the line deleted, the cart emptied).
//
// A text the user types arrives through setData and is announced by fieldEdited; the screen
// decides what it does to the cart. Rows follow the cart through setLines without a reset as
// long as the same products stay in the same order, so a field being typed in keeps its editor.

#include "models/cart_item.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>

class CartLinesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum class Field { quantity, unitPrice };
    Q_ENUM(Field)

    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        QuantityTextRole, // the quantity field's text (editable)
        UnitPriceTextRole, // the unit-price field's text (editable)
        LineTotalTextRole, // "<quantity × unit price> FCFA"
    };

    explicit CartLinesModel(QObject *parent = nullptr);

    static int roleOf(Field field)
    {
        return field == Field::quantity ? QuantityTextRole : UnitPriceTextRole;
    }

    // Shows the cart's lines; a line without fields gets them, filled from its quantity and unit
    // price.
    void setLines(const QList<CartItem> &lines);
    const QList<CartItem> &lines() const { return m_lines; }

    // Writes every shown line's quantity and unit price into its fields.
    void syncFieldsFromLines();

    bool hasFields(qint64 id) const { return m_fields.contains(id); }
    QString fieldText(qint64 id, Field field) const;
    // Sets a field's text as the screen decides (not announced by fieldEdited).
    void setFieldText(qint64 id, Field field, const QString &text);
    void discardFields(qint64 id);
    void discardAllFields();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // The user changed the text of a field.
    void fieldEdited(qint64 id, CartLinesModel::Field field, const QString &text);

private:
    struct Texts {
        QString quantity;
        QString unitPrice;
    };

    void ensureFields(const CartItem &line);
    void emitRowsOf(qint64 id, const QList<int> &roles);

    QList<CartItem> m_lines;
    QHash<qint64, Texts> m_fields;
};
