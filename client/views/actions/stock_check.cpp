/*
 * Compares a requested quantity with a product's stock and, when the stock is short, waits for the
 * cashier's choice in a three-button dialog.
 */
#include "views/actions/stock_check.h"

#include "core/text_forms.h"
#include "views/actions/sale_choice_dialog.h"

#include <QWidget>

using namespace Qt::StringLiterals;

qint64 stockOf(const Product &product)
{
    return product.stock.value_or(0);
}

QString stockShortageText(const Product &product, double requested)
{
    return u"Le produit \""_s + product.name.value_or(QString())
        + u"\" n'est plus disponible en stock.\n\nStock actuel : "_s
        + TextForms::numberText(stockOf(product)) + u"\nQuantité demandée : "_s
        + TextForms::numberText(requested);
}

QCoro::Task<StockAnswer> checkStock(QWidget *parent, Product product, double requested)
{
    // A request equal to the stock passes: with a stock of 3, a request of 3 is allowed and 3.5 is
    // not.
    if (requested <= double(stockOf(product)))
        co_return StockAnswer::allowed;

    auto *dialog = new SaleChoiceDialog(
        u"Stock insuffisant"_s, stockShortageText(product, requested), parent);
    dialog->addChoice(u"Ajuster le stock"_s, int(StockAnswer::adjustStock));
    // Each button carries its StockAnswer as an int, which is converted back below.
    dialog->addChoice(
        u"Valider quand même"_s, int(StockAnswer::allowed), SaleChoiceDialog::Look::orange);
    dialog->addChoice(u"Annuler"_s, int(StockAnswer::cancelled), SaleChoiceDialog::Look::red);
    const std::optional<int> answer = co_await Dialogs::ask<int>(dialog);
    // A dialog closed without a choice gives an empty answer, which counts as cancelled.
    co_return answer ? StockAnswer(*answer) : StockAnswer::cancelled;
}
