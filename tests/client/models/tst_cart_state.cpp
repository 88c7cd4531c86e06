// The sale being entered: each cart operation, the rule that resets the amount to pay whenever
// the lines change, loading the lines of a stored sale, and the details sent with the sale.

#include "models/cart_state.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

// One operation on the cart, as a row of the table spells it.
struct CartStep {
    // Each kind maps to one CartState call in apply(); Add also supplies the purchase price, and
    // Load carries its records in lines instead of id or value.
    enum Kind { Add, Remove, Delete, Quantity, Price, AmountToPay, Paid, Clear, Load };
    Kind kind;
    // Unused by AmountToPay, Paid, Clear and Load, which act on the whole cart rather than on one
    // product.
    qint64 id = 0;
    double value = 0; // unit price (Add), quantity, price, amount, paid flag (non-zero)
    QByteArray lines {}; // Load: the JSON list of line records
};

CartStep add(qint64 id, double unitPrice)
{
    return { CartStep::Add, id, unitPrice };
}
CartStep removeOne(qint64 id)
{
    return { CartStep::Remove, id };
}
CartStep deleteLine(qint64 id)
{
    return { CartStep::Delete, id };
}
CartStep quantity(qint64 id, double value)
{
    return { CartStep::Quantity, id, value };
}
CartStep price(qint64 id, double value)
{
    return { CartStep::Price, id, value };
}
CartStep amountToPay(double value)
{
    return { CartStep::AmountToPay, 0, value };
}
// CartStep has only a double to carry values, so the flag travels as 1.0 or 0.0 and apply() reads
// any non-zero value as true.
CartStep paid(bool flag)
{
    return { CartStep::Paid, 0, flag ? 1.0 : 0.0 };
}
CartStep clear()
{
    return { CartStep::Clear };
}
// The text is kept raw and parsed only when the step is applied, so a malformed literal throws
// inside apply() rather than while the table is built.
CartStep load(const char *lines)
{
    return { CartStep::Load, 0, 0, lines };
}

// Every CartState call is made on a const reference and its result is returned, so the tests fold
// steps by reassigning the returned cart.
CartState apply(const CartState &cart, const CartStep &step)
{
    switch (step.kind) {
    case CartStep::Add:
        // The purchase price is half the sale price, so the details can tell them apart.
        return cart.addItem(step.id, u"P"_s + QString::number(step.id), step.value / 2, step.value);
    case CartStep::Remove:
        return cart.removeItem(step.id);
    case CartStep::Delete:
        return cart.deleteItem(step.id);
    case CartStep::Quantity:
        return cart.updateQuantity(step.id, step.value);
    case CartStep::Price:
        return cart.updateUnitPrice(step.id, step.value);
    case CartStep::AmountToPay:
        return cart.updateAmountToPaid(step.value);
    case CartStep::Paid:
        return cart.setIsPaid(step.value != 0);
    case CartStep::Clear:
        return cart.clear();
    case CartStep::Load:
        return cart.loadFromTransaction(nlohmann::json::parse(step.lines.toStdString()));
    }
    // Returns the cart unchanged for a kind outside the enum, so that every path returns a value.
    return cart;
}

QString number(double value)
{
    // 'g' with 12 significant digits prints whole values without a fraction (3000 gives "3000")
    // and keeps 1250.5 and 0.25 exact; the default precision of 6 would turn 1234567.5 into
    // "1.23457e+06".
    return QString::number(value, 'g', 12);
}

// "1:P1:3x1000 2:P2:1x500 | pay 3500 | paid"
QString describe(const CartState &cart)
{
    // An empty cart joins to an empty string, so its description starts with " | pay".
    QStringList lines;
    for (const CartItem &item : cart.items)
        lines << QString::number(item.id) % u':' % item.name % u':' % number(item.quantity) % u'x'
                % number(item.unitPrice);
    return lines.join(u' ') % u" | pay "_s % number(cart.totalAmountToPaid)
        % (cart.isPaid ? u" | paid"_s : u" | unpaid"_s);
}

} // namespace

// Needed so that QTest::addColumn and QFETCH can store and fetch a list of steps.
Q_DECLARE_METATYPE(QList<CartStep>)

class TestCartState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newCart();
    void operations_data();
    void operations();
    void saleDetails_data();
    void saleDetails();
};

void TestCartState::newCart()
{
    const CartState cart;
    QVERIFY(cart.isEmpty());
    QCOMPARE(cart.totalAmount(), 0.0);
    QCOMPARE(cart.itemCount(), 0);
    // A new cart has nothing to pay and is marked paid.
    QCOMPARE(describe(cart), u" | pay 0 | paid"_s);

    // The count is of lines, not of units.
    const CartState threeUnits = cart.addItem(1, u"Riz"_s, 800, 1000)
                                     .addItem(1, u"Riz"_s, 800, 1000)
                                     .addItem(1, u"Riz"_s, 800, 1000);
    QVERIFY(!threeUnits.isEmpty());
    // Adding the same id three times merges into one line, so the count stays 1.
    QCOMPARE(threeUnits.itemCount(), 1);
}

void TestCartState::operations_data()
{
    QTest::addColumn<QList<CartStep>>("steps");
    QTest::addColumn<QString>("cart");
    QTest::addColumn<double>("total");

    // The lines total 2 × 500 + 1000 = 2000 and the amount to pay is lowered to 1800, so each row
    // built with then() shows whether its step keeps or resets that 1800.
    const QList<CartStep> twoLinesWithDiscount
        = { add(1, 500), add(1, 500), add(2, 1000), amountToPay(1800) };
    // Copies the shared steps and appends one more, leaving twoLinesWithDiscount untouched for the
    // next row.
    const auto then = [&](CartStep step) { return twoLinesWithDiscount + QList { step }; };

    // The cart column's "pay" figure is totalAmountToPaid, while the total column is
    // totalAmount(), the sum of the lines; the two differ only after amountToPay.
    QTest::newRow("same product three times is one line")
        << QList { add(1, 1000), add(1, 1000), add(1, 1000) } << u"1:P1:3x1000 | pay 3000 | paid"_s
        << 3000.0;
    // A repeated add raises the quantity but keeps the edited 1200 rather than the 1000 passed
    // again: 2 × 1200 = 2400.
    QTest::newRow("adding again keeps an edited price")
        << QList { add(1, 1000), price(1, 1200), add(1, 1000) }
        << u"1:P1:2x1200 | pay 2400 | paid"_s << 2400.0;
    QTest::newRow("lines stay in the order first added")
        << QList { add(2, 10), add(1, 20), add(2, 10) } << u"2:P2:2x10 1:P1:1x20 | pay 40 | paid"_s
        << 40.0;
    // removeOne takes off a single unit, so 1.5 becomes 0.5 and 0.5 × 1000 = 500.
    QTest::newRow("remove from 1.5 leaves 0.5")
        << QList { add(1, 1000), quantity(1, 1.5), removeOne(1) }
        << u"1:P1:0.5x1000 | pay 500 | paid"_s << 500.0;
    QTest::newRow("remove from 1 drops the line")
        << QList { add(2, 10), add(1, 1000), removeOne(1) } << u"2:P2:1x10 | pay 10 | paid"_s
        << 10.0;
    // With less than one unit left, remove drops the line instead of leaving −0.5.
    QTest::newRow("remove from 0.5 drops the line")
        << QList { add(1, 1000), quantity(1, 0.5), removeOne(1) } << u" | pay 0 | paid"_s << 0.0;
    // A remove that finds no line keeps the amount to pay at 800 while the total stays 1000.
    QTest::newRow("remove of a product not in the cart changes nothing")
        << QList { add(1, 1000), amountToPay(800), removeOne(2) }
        << u"1:P1:1x1000 | pay 800 | paid"_s << 1000.0;
    // Any quantity at or below zero deletes the line instead of storing that value.
    QTest::newRow("quantity 0 removes the line")
        << QList { add(1, 500), add(2, 1000), quantity(1, 0) } << u"2:P2:1x1000 | pay 1000 | paid"_s
        << 1000.0;
    QTest::newRow("negative quantity removes the line")
        << QList { add(1, 500), add(2, 1000), quantity(2, -1) } << u"1:P1:1x500 | pay 500 | paid"_s
        << 500.0;
    // Quantity and price for an unknown id leave both the lines and the 900 to pay as they were.
    QTest::newRow("quantity for a product not in the cart changes nothing")
        << QList { add(1, 1000), amountToPay(900), quantity(5, 3) }
        << u"1:P1:1x1000 | pay 900 | paid"_s << 1000.0;
    QTest::newRow("price for a product not in the cart changes nothing")
        << QList { add(1, 1000), amountToPay(900), price(5, 10) }
        << u"1:P1:1x1000 | pay 900 | paid"_s << 1000.0;
    QTest::newRow("discount on two lines")
        << twoLinesWithDiscount << u"1:P1:2x500 2:P2:1x1000 | pay 1800 | paid"_s << 2000.0;
    // Each change to the lines resets the amount to pay to the new total; here 2 × 500 + 2 × 1000
    // = 3000.
    QTest::newRow("quantity change drops the discount")
        << then(quantity(2, 2)) << u"1:P1:2x500 2:P2:2x1000 | pay 3000 | paid"_s << 3000.0;
    // 2 × 600 + 1000 = 2200 replaces the 1800.
    QTest::newRow("price change drops the discount")
        << then(price(1, 600)) << u"1:P1:2x600 2:P2:1x1000 | pay 2200 | paid"_s << 2200.0;
    QTest::newRow("adding drops the discount")
        << then(add(3, 250)) << u"1:P1:2x500 2:P2:1x1000 3:P3:1x250 | pay 2250 | paid"_s << 2250.0;
    QTest::newRow("removing drops the discount")
        << then(removeOne(1)) << u"1:P1:1x500 2:P2:1x1000 | pay 1500 | paid"_s << 1500.0;
    QTest::newRow("deleting drops the discount")
        << then(deleteLine(1)) << u"2:P2:1x1000 | pay 1000 | paid"_s << 1000.0;
    // Unlike the no-op remove above, a delete or a zero quantity for an unknown id still resets
    // the amount to pay to the total of 2000.
    QTest::newRow("deleting a product not in the cart still drops the discount")
        << then(deleteLine(9)) << u"1:P1:2x500 2:P2:1x1000 | pay 2000 | paid"_s << 2000.0;
    QTest::newRow("quantity 0 for a product not in the cart drops the discount")
        << then(quantity(9, 0)) << u"1:P1:2x500 2:P2:1x1000 | pay 2000 | paid"_s << 2000.0;
    // A negative amount is stored as given; the total of the lines is unaffected.
    QTest::newRow("amount to pay is not bounded")
        << then(amountToPay(-50)) << u"1:P1:2x500 2:P2:1x1000 | pay -50 | paid"_s << 2000.0;
    // The paid flag and the amount to pay are set independently, in either order.
    QTest::newRow("amount to pay leaves the paid flag")
        << QList { add(1, 100), paid(false), amountToPay(80) } << u"1:P1:1x100 | pay 80 | unpaid"_s
        << 100.0;
    QTest::newRow("paid flag leaves the amount to pay")
        << QList { add(1, 100), amountToPay(80), paid(false) } << u"1:P1:1x100 | pay 80 | unpaid"_s
        << 100.0;
    // A line change resets the amount to pay but leaves the flag unpaid.
    QTest::newRow("line changes leave the paid flag")
        << QList { add(1, 100), paid(false), add(1, 100) } << u"1:P1:2x100 | pay 200 | unpaid"_s
        << 200.0;
    // clear returns the cart to its new state, including the paid flag.
    QTest::newRow("clear marks the cart paid again")
        << QList { add(1, 100), paid(false), amountToPay(5), clear() } << u" | pay 0 | paid"_s
        << 0.0;

    // Texts and numbers are both read as numbers, and a loaded sale is unpaid: 2.5 × 300 + 2 ×
    // 1250.5 = 750 + 2501 = 3251.
    QTest::newRow("load a stored sale")
        << QList { load(R"([{"id": 4, "name": "Riz", "quantity": "2.5", "unitPrice": "300",
                           "purchasePrice": "250"}, {"id": 7, "name": "Huile", "quantity": 2,
                           "unitPrice": 1250.5, "purchasePrice": 1000}])") }
        << u"4:Riz:2.5x300 7:Huile:2x1250.5 | pay 3251 | unpaid"_s << 3251.0;
    // Loading replaces both the earlier lines and the 1800, so the amount to pay becomes the
    // loaded total of 300.
    QTest::newRow("load replaces lines and discount")
        << then(load(R"([{"id": 4, "name": "Riz", "quantity": "1", "unitPrice": "300"}])"))
        << u"4:Riz:1x300 | pay 300 | unpaid"_s << 300.0;
    // A quantity that is text but not a plain decimal ("abc", or "1,5" with a comma), null, or
    // missing becomes 1.
    QTest::newRow("unreadable quantities count 1")
        << QList { load(R"([{"id": 1, "name": "a", "quantity": "abc", "unitPrice": 10},
                           {"id": 2, "name": "b", "quantity": "1,5", "unitPrice": 10},
                           {"id": 3, "name": "c", "quantity": null, "unitPrice": 10},
                           {"id": 4, "name": "d", "unitPrice": 10}])") }
        << u"1:a:1x10 2:b:1x10 3:c:1x10 4:d:1x10 | pay 40 | unpaid"_s << 40.0;
    // The text "null" or a missing unitPrice becomes 0.
    QTest::newRow("unreadable or missing prices count 0")
        << QList { load(R"([{"id": 1, "name": "a", "quantity": 2, "unitPrice": "null"},
                           {"id": 2, "name": "b", "quantity": 2}])") }
        << u"1:a:2x0 2:b:2x0 | pay 0 | unpaid"_s << 0.0;
    // An id given as text reads as 0 and a missing name as empty; the line is still kept rather
    // than refused.
    QTest::newRow("line without id or name is kept")
        << QList { load(R"([{"id": "4", "quantity": 2, "unitPrice": 50}])") }
        << u"0::2x50 | pay 100 | unpaid"_s << 100.0;
    // An empty list empties the cart and leaves it unpaid with nothing to pay.
    QTest::newRow("load of no lines")
        << QList { add(1, 10), load("[]") } << u" | pay 0 | unpaid"_s << 0.0;

    // Two lines with the same id can only come from a load, since add merges by id.
    const CartStep twins = load(R"([{"id": 1, "name": "a", "quantity": 2, "unitPrice": 100},
                                    {"id": 1, "name": "b", "quantity": 3, "unitPrice": 100}])");
    // Operations by id change only the first matching line: 5 × 100 + 3 × 100 = 800.
    QTest::newRow("twin lines: quantity changes the first")
        << QList { twins, quantity(1, 5) } << u"1:a:5x100 1:b:3x100 | pay 800 | unpaid"_s << 800.0;
    QTest::newRow("twin lines: price changes the first")
        << QList { twins, price(1, 50) } << u"1:a:2x50 1:b:3x100 | pay 400 | unpaid"_s << 400.0;
    // Remove lowers line a from 2 to 1, so 100 + 300 = 400.
    QTest::newRow("twin lines: remove lowers the first")
        << QList { twins, removeOne(1) } << u"1:a:1x100 1:b:3x100 | pay 400 | unpaid"_s << 400.0;
    // Add raises line a to 3 and ignores the 999 passed, because the existing line keeps its
    // price: 300 + 300 = 600.
    QTest::newRow("twin lines: add raises the first")
        << QList { twins, add(1, 999) } << u"1:a:3x100 1:b:3x100 | pay 600 | unpaid"_s << 600.0;
    // Delete, unlike the other operations, removes every line with that id.
    QTest::newRow("twin lines: delete removes both")
        << QList { twins, deleteLine(1) } << u" | pay 0 | unpaid"_s << 0.0;
}

void TestCartState::operations()
{
    QFETCH(QList<CartStep>, steps);
    QFETCH(QString, cart);
    QFETCH(double, total);
    // Each row starts from a new cart, so no state carries over between rows.
    CartState state;
    for (const CartStep &step : steps)
        state = apply(state, step);
    QCOMPARE(describe(state), cart);
    // Checking totalAmount() as well shows the sum of the lines even where the amount to pay was
    // set apart from it.
    QCOMPARE(state.totalAmount(), total);
}

void TestCartState::saleDetails_data()
{
    QTest::addColumn<QList<CartStep>>("steps");
    QTest::addColumn<QByteArray>("details");
    // With no lines, the details are an empty JSON list.
    QTest::newRow("empty cart") << QList<CartStep>() << QByteArray("[]");
    // Product 7 comes first although it was added again last, because the second add only raises
    // its quantity to 2; numbers come out as JSON numbers (2.0, not "2"), and the purchase prices
    // are half the sale prices set by apply().
    QTest::newRow("lines in cart order, numbers not texts")
        << QList { add(7, 1500), add(3, 250.5), quantity(3, 0.25), add(7, 1500) }
        << QByteArray(
               R"([{"product_id":7,"quantity":2.0,"unit_price":1500.0,"purchase_price":750.0},)"
               R"({"product_id":3,"quantity":0.25,"unit_price":250.5,"purchase_price":125.25}])");
    // The text "250.00" from the stored sale is written back as the number 250.0.
    QTest::newRow("loaded purchase prices")
        << QList { load(R"([{"id": 4, "name": "Riz", "quantity": "2", "unitPrice": "300",
                           "purchasePrice": "250.00"}])") }
        << QByteArray(
               R"([{"product_id":4,"quantity":2.0,"unit_price":300.0,"purchase_price":250.0}])");
}

void TestCartState::saleDetails()
{
    QFETCH(QList<CartStep>, steps);
    QFETCH(QByteArray, details);
    CartState state;
    for (const CartStep &step : steps)
        state = apply(state, step);
    // The compact dump is compared byte for byte, so key order and number formatting are part of
    // the expected result.
    QCOMPARE(QByteArray::fromStdString(state.toSaleDetails().dump()), details);
}

QTEST_GUILESS_MAIN(TestCartState)
#include "tst_cart_state.moc"
