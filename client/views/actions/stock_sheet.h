#pragma once

// The sheet of the sale screen that raises a product's stock when a tap found it short: it shows
// the product's name and its stock in a digits-only field. "Enregistrer" asks the screen to send
// the update (raiseRequested) only for a number above the current stock: the sheet never lowers
// stock, and 0, an unchanged or a lower figure do nothing. The screen finishes the sheet once the
// server has taken the new stock.

#include "core/bottom_sheet.h"
#include "models/product.h"
#include "views/product/product_update.h"

class FieldDecoration;
class QLineEdit;
class QPushButton;

class StockSheet : public BottomSheet
{
    Q_OBJECT
public:
    explicit StockSheet(Product product, QWidget *parent = nullptr);

    const Product &product() const { return m_product; }
    // The product's texts with the stock typed (what the update sends).
    ProductEditTexts texts() const;

    QLineEdit *stockField() const { return m_stock; }
    QPushButton *saveButton() const { return m_save; }
    QString errorText() const;

    // While the update runs the button cannot be pressed again.
    void setBusy(bool busy);

Q_SIGNALS:
    void raiseRequested(qint64 stock);

protected:
    bool event(QEvent *event) override;

private:
    void onSave();

    Product m_product;
    ProductEditTexts m_texts;
    QLineEdit *m_stock;
    FieldDecoration *m_stockField;
    QPushButton *m_save;
};
