#pragma once

// The products block of the receipt: the title "Produits" and the table of the transaction's
// lines (product, quantity, unit price, line total). Rows that do not fit go on to the next page,
// where the table starts again with its heading.

#include "models/transaction_detail.h"

#include <QList>

namespace Receipt
{

class Canvas;

void drawProductsTable(Canvas &canvas, const QList<TransactionDetail> &lines);

} // namespace Receipt
