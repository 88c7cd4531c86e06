// The cart holder only hands each operation to CartState (whose rules have their own tests): it
// must make the result the current state and tell its readers once per operation.

#include "core/provider_scope.h"
#include "providers/cart_provider.h"
#include "support/test_app_context.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

// Checks one holder through eleven operations in a row, comparing each result with the same
// operation applied to a plain CartState.
class CartNotifierTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replacesTheStateAndSignals()
    {
        TestAppContext app;
        ProviderScope scope(app.context);
        CartNotifier &cart = cartProvider(scope);
        // A second lookup in the same scope returns the same notifier, so every reader works on
        // one cart.
        QCOMPARE(&cartProvider(scope), &cart);
        QCOMPARE(cart.state(), CartState());
        QSignalSpy changed(&cart, &StateHolderBase::changed);

        // Each step pairs the call on the holder with the same call on a CartState value, so the
        // expected state is built without going through the holder.
        struct Step {
            const char *name;
            std::function<void(CartNotifier &)> onHolder;
            std::function<CartState(const CartState &)> onState;
        };
        const nlohmann::json stored = nlohmann::json::parse(
            R"([{"id":4,"name":"Sucre","quantity":"2.5","unitPrice":"300"}])");
        // Steps act on items added by earlier steps (ids 1 and 2), so moving a step before the add
        // it relies on could leave the state unchanged, which the second check rejects.
        const QList<Step> steps = {
            { "addItem", [](CartNotifier &c) { c.addItem(1, u"Riz"_s, 400, 500); },
                [](const CartState &s) { return s.addItem(1, u"Riz"_s, 400, 500); } },
            { "addItem again", [](CartNotifier &c) { c.addItem(1, u"Riz"_s, 400, 900); },
                [](const CartState &s) { return s.addItem(1, u"Riz"_s, 400, 900); } },
            { "addItem other", [](CartNotifier &c) { c.addItem(2, u"Huile"_s, 900, 1000); },
                [](const CartState &s) { return s.addItem(2, u"Huile"_s, 900, 1000); } },
            { "updateUnitPrice", [](CartNotifier &c) { c.updateUnitPrice(2, 1200); },
                [](const CartState &s) { return s.updateUnitPrice(2, 1200); } },
            { "updateQuantity", [](CartNotifier &c) { c.updateQuantity(1, 0.5); },
                [](const CartState &s) { return s.updateQuantity(1, 0.5); } },
            { "updateAmountToPaid", [](CartNotifier &c) { c.updateAmountToPaid(1300); },
                [](const CartState &s) { return s.updateAmountToPaid(1300); } },
            { "setIsPaid", [](CartNotifier &c) { c.setIsPaid(false); },
                [](const CartState &s) { return s.setIsPaid(false); } },
            { "removeItem", [](CartNotifier &c) { c.removeItem(1); },
                [](const CartState &s) { return s.removeItem(1); } },
            { "deleteItem", [](CartNotifier &c) { c.deleteItem(2); },
                [](const CartState &s) { return s.deleteItem(2); } },
            { "loadFromTransaction", [&stored](CartNotifier &c) { c.loadFromTransaction(stored); },
                [&stored](const CartState &s) { return s.loadFromTransaction(stored); } },
            { "clear", [](CartNotifier &c) { c.clear(); },
                [](const CartState &s) { return s.clear(); } },
        };

        CartState expected;
        for (const Step &step : steps) {
            const CartState before = cart.state();
            // The expected state moves forward from its own previous value, never from the
            // holder's state, so a holder that drifted once would fail every later step.
            expected = step.onState(expected);
            step.onHolder(cart);
            QVERIFY2(cart.state() == expected, step.name);
            // Every step must change the state; this is what makes one changed signal per step a
            // meaningful count.
            QVERIFY2(cart.state() != before, step.name);
        }
        // Eleven steps must give exactly eleven changed signals: one per operation, none doubled
        // or skipped.
        QCOMPARE(changed.size(), steps.size());
    }
};

QTEST_GUILESS_MAIN(CartNotifierTest)
#include "tst_cart_notifier.moc"
