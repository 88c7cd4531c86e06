#pragma once

// The check made before a tap on the sale screen's grid adds one unit of a product: a quantity
// within the product's stock passes at once; beyond it (a product without known stock counts as
// 0), the cashier is asked whether to adjust the stock, add the unit anyway or give up.

#include "models/product.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

enum class StockAnswer {
    allowed, // the unit may be added
    adjustStock, // not added: the stock sheet is to be opened for the product
    cancelled, // not added
};

// The product's stock in units, 0 when unknown.
qint64 stockOf(const Product &product);

// The text of the "Stock insuffisant" dialog for requested units of the product.
QString stockShortageText(const Product &product, double requested);

// Allows requested units of the product when the stock holds them, otherwise asks in a dialog
// over parent. A dialog closed without an answer counts as cancelled.
QCoro::Task<StockAnswer> checkStock(QWidget *parent, Product product, double requested);
