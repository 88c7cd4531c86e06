#pragma once

// What the sale screen's tests share: a catalogue served by the fake server, the sale screen
// pushed over a root screen, and the gestures a cashier makes on it (tapping a product, typing in
// a line's field, answering a dialog).

#include "core/provider_scope.h"
#include "providers/cart_provider.h"
#include "providers/product_provider.h"
#include "screen_rig.h"
#include "views/actions/ajout_vente_view.h"
#include "views/actions/cart_line_delegate.h"
#include "views/actions/cart_section.h"
#include "views/actions/sale_choice_dialog.h"
#include "views/actions/sale_product_area.h"
#include "views/product/product_list_model.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

namespace SaleTest
{

using Json = nlohmann::json;

// The JSON text of a value, to compare request bodies and show them when they differ.
inline QString jsonText(const Json &json)
{
    return QString::fromStdString(json.dump());
}

inline const QString productsPath = QStringLiteral("/api/products/3");
inline const QString shopPath = QStringLiteral("/api/shop");

// A product of the catalogue; a null stock is a product without known stock.
inline Json product(qint64 id, const char *name, const Json &stock,
    const char *salePrice = "200.00", const char *purchasePrice = "150.00")
{
    return { { "id", id }, { "name", name }, { "description", "Sac de 25 kg" },
        { "sale_price", salePrice }, { "purchase_price", purchasePrice }, { "type", "product" },
        { "stock_quantity", stock }, { "shop_id", 3 },
        { "category", { { "id", 7 }, { "name", "Céréales" }, { "description", nullptr } } },
        { "images", Json::array() } };
}

inline Json shopWithRole(const char *role)
{
    return { { "shop", { { "id", 3 }, { "name", "Boutique Awa" } } },
        { "roles", Json::array({ { { "id", 1 }, { "name", role } } }) } };
}

struct SaleRig {
    std::unique_ptr<ScreenTest::Rig> owned = std::make_unique<ScreenTest::Rig>();
    ScreenTest::Rig &rig = *owned;
    QPointer<AjoutVenteView> view;

    explicit SaleRig(const Json &catalogue, const char *role = "Caissier")
    {
        rig.serve("GET", productsPath, 200, ScreenTest::bytes(catalogue));
        rig.serve("GET", shopPath, 200, ScreenTest::bytes(shopWithRole(role)));
        rig.start(new Screen);
    }

    ~SaleRig()
    {
        rig.settle();
        owned.reset();
        QCoreApplication::processEvents();
    }

    CartNotifier &cart() { return cartProvider(rig.scope); }

    // Pushes the sale screen and waits until its grid shows the catalogue.
    bool open(std::optional<Transaction> stored = std::nullopt)
    {
        view = new AjoutVenteView(rig.scope, std::move(stored));
        rig.navigator.push(view);
        return QTest::qWaitFor([this] {
            return productProvider(rig.scope).state().hasValue()
                && view->productArea()->currentBody() == view->productArea()->grid();
        });
    }

    QListView *grid() const { return view->productArea()->grid(); }

    QModelIndex cellOf(const QString &name) const
    {
        const ProductListModel *model = view->productArea()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            if (index.data(ProductListModel::NameRole).toString() == name)
                return index;
        }
        return {};
    }

    // A click on the product's cell, as the cashier taps it.
    void tap(const QString &name)
    {
        const QModelIndex index = cellOf(name);
        QVERIFY2(index.isValid(), qPrintable(name));
        grid()->scrollTo(index);
        QTest::mouseClick(
            grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
    }

    // The dialog on show, or null.
    SaleChoiceDialog *dialog() const
    {
        for (SaleChoiceDialog *found : view->findChildren<SaleChoiceDialog *>()) {
            if (found->isVisible())
                return found;
        }
        return nullptr;
    }

    void answer(const QString &choice)
    {
        SaleChoiceDialog *shown = dialog();
        QVERIFY(shown);
        QPushButton *button = shown->choice(choice);
        QVERIFY2(button, qPrintable(choice));
        const QPointer<SaleChoiceDialog> answered(shown);
        QTest::mouseClick(button, Qt::LeftButton);
        // The dialog goes once the screen has heard the answer.
        QTRY_VERIFY(answered.isNull());
    }

    QListView *lines() const { return view->cartSection()->linesView(); }

    // Clicks the field of a cart line, selects its text and types text in it, then Enter when
    // complete.
    QLineEdit *type(int row, CartLinesModel::Field field, const QString &text, bool complete)
    {
        const QRect line = lines()->visualRect(lines()->model()->index(row, 0));
        const QRect box = CartLineDelegate::fieldRect(line, lines()->font(), field);
        QTest::mouseClick(lines()->viewport(), Qt::LeftButton, {}, box.center());
        QLineEdit *editor = view->cartSection()->delegate()->openEditor();
        if (!editor)
            return nullptr;
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(editor, text);
        if (complete)
            QTest::keyClick(editor, Qt::Key_Return);
        return editor;
    }

    QString fieldText(int row, CartLinesModel::Field field) const
    {
        return lines()->model()->index(row, 0).data(CartLinesModel::roleOf(field)).toString();
    }
};

} // namespace SaleTest
