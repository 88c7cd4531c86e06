#pragma once

// The form that edits one product of the catalogue, opened as a bottom sheet by the product
// detail, maintenance and stock valuation screens. It is filled from the product when built.
// "Enregistrer" checks that no required field is empty and then asks the opening screen to save
// (saveRequested): the screen sends the update with sendProductUpdate(product(), texts()), reports
// the outcome and finishes the sheet on success. The sheet stays open and usable while the
// request runs; it keeps no busy state of its own.

#include "core/bottom_sheet.h"
#include "models/product.h"
#include "views/product/product_update.h"

#include <QHash>

class FieldDecoration;
class QLineEdit;
class QPushButton;

class ProductEditSheet : public BottomSheet
{
    Q_OBJECT
public:
    explicit ProductEditSheet(Product product, QWidget *parent = nullptr);

    const Product &product() const { return m_product; }
    // The five editable texts as they are now.
    ProductEditTexts texts() const;
    QString categoryText() const;

    // Shows the validation message under each empty required field; true when none is empty.
    bool validate();

protected:
    // A validation message shown or hidden changes the form's height: the panel follows it.
    bool event(QEvent *event) override;

Q_SIGNALS:
    // "Enregistrer" was pressed and every field passed.
    void saveRequested();

private:
    FieldDecoration *addField(const QString &label, QLineEdit *editor);
    // Shows message under the editor's field when its text is empty; true when it is not.
    bool requireText(QLineEdit *editor, const QString &message);
    void onSave();

    Product m_product;
    QLineEdit *m_category;
    QLineEdit *m_name;
    QLineEdit *m_description;
    QLineEdit *m_purchasePrice;
    QLineEdit *m_salePrice;
    QLineEdit *m_stock;
    QPushButton *m_save;
    QHash<QLineEdit *, FieldDecoration *> m_fields;
};
