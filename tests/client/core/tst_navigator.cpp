// The screen stack: pushes, pops, replacements, awaited results and refused back requests.

#include "core/navigator.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// A screen whose back answer the test controls. allowBack gives an immediate answer, gate holds
// the answer until the test completes it, and asked counts the questions.
class TestScreen : public Screen
{
public:
    explicit TestScreen(const QString &name)
    {
        setObjectName(name);
        // A child label lets the tests check isShown on a widget inside a screen, not only on the
        // screen itself.
        m_child = new QLabel(name, this);
    }

    // asked is counted before any wait, so a test can see that the question was put while it is
    // still unanswered. With a gate, the answer waits on the completion. An empty answer from the
    // gate counts as a refusal through value_or(false).
    QCoro::Task<bool> confirmBack() override
    {
        ++asked;
        if (!gate)
            co_return allowBack;
        const std::optional<bool> answer = co_await *gate;
        co_return answer.value_or(false);
    }

    // Passes closeWithResult's bool through. The tests expect true when the screen is closed and
    // false when it is not the top screen.
    template <class T> bool finish(T value) { return closeWithResult(std::move(value)); }

    bool allowBack = true;
    std::optional<Completion<bool>> gate; // when set, the answer waits for the test
    int asked = 0;
    QLabel *m_child = nullptr;
};

// done marks that the awaiting coroutine resumed. value stays empty when the screen left without a
// result of the awaited type.
struct Outcome {
    bool done = false;
    std::optional<QString> value;
};

// Called without being awaited, so it runs until pushForResult suspends and resumes later. The
// shared pointer keeps the outcome alive inside the coroutine frame for as long as it runs.
QCoro::Task<> awaitText(Navigator *navigator, Screen *screen, std::shared_ptr<Outcome> outcome)
{
    outcome->value = co_await navigator->pushForResult<QString>(screen);
    outcome->done = true;
}

// The optional stays empty until requestBack answers, which the tests wait for with QTRY.
QCoro::Task<> awaitBack(Navigator *navigator, std::shared_ptr<std::optional<bool>> outcome)
{
    *outcome = co_await navigator->requestBack();
}

} // namespace

class TestNavigator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pushAndPop();
    void replaceKeepsHistoryBelow();
    void replaceAllEmptiesHistory();
    void resultWhenClosedWithValue();
    void noResultWhenLeftOtherwise_data();
    void noResultWhenLeftOtherwise();
    void onlyTopScreenClosesItself();
    void refusedBack();
    void backWaitsForTheScreen();
    void keyboardBack_data();
    void keyboardBack();
    void screenDestroyedFromOutside();
    void navigatorGoneBeforeResult();
};

void TestNavigator::pushAndPop()
{
    Navigator navigator;
    // The spy records every currentChanged emission, one per push here, and keeps the new current
    // screen as the first argument.
    QSignalSpy changes(&navigator, &Navigator::currentChanged);
    auto *home = new TestScreen(u"home"_s);
    auto *detail = new TestScreen(u"detail"_s);
    navigator.push(home);
    navigator.push(detail);
    QCOMPARE(navigator.depth(), 2);
    QCOMPARE(navigator.current(), detail);
    QCOMPARE(detail->navigator(), &navigator);
    // The navigator's widget is a QStackedWidget, and its current page follows the top screen.
    QCOMPARE(static_cast<QStackedWidget *>(navigator.widget())->currentWidget(), detail);
    QVERIFY(navigator.isShown(home));
    QVERIFY(navigator.isShown(detail->m_child));
    QCOMPARE(changes.count(), 2);

    // A QPointer goes null once the object is destroyed, so the test can observe a deletion that
    // happens later.
    QPointer<TestScreen> popped = detail;
    QVERIFY(navigator.pop());
    QCOMPARE(navigator.current(), home);
    QCOMPARE(changes.last().at(0).value<Screen *>(), home);
    // Still alive for a coroutine that resumes, but no longer shown.
    QVERIFY(popped);
    QVERIFY(!navigator.isShown(popped));
    QVERIFY(!navigator.isShown(popped->m_child));
    // QTRY_VERIFY runs the event loop until the popped screen is gone, which shows its deletion is
    // deferred rather than done inside pop().
    QTRY_VERIFY(popped.isNull());

    // The last screen stays: the window always shows something.
    QVERIFY(!navigator.pop());
    QCOMPARE(navigator.current(), home);
}

void TestNavigator::replaceKeepsHistoryBelow()
{
    Navigator navigator;
    auto *home = new TestScreen(u"home"_s);
    auto *sale = new TestScreen(u"sale"_s);
    auto *detail = new TestScreen(u"detail"_s);
    navigator.push(home);
    navigator.push(sale);
    QPointer<TestScreen> replaced = sale;
    // replace swaps only the top. home stays below, so the stack depth stays at 2.
    navigator.replace(detail);
    QCOMPARE(navigator.depth(), 2);
    QCOMPARE(navigator.current(), detail);
    QVERIFY(!navigator.isShown(replaced));
    QVERIFY(navigator.pop());
    QCOMPARE(navigator.current(), home);
    QTRY_VERIFY(replaced.isNull());
}

void TestNavigator::replaceAllEmptiesHistory()
{
    Navigator navigator;
    QList<QPointer<TestScreen>> old;
    for (const QString &name : { u"home"_s, u"menu"_s, u"settings"_s }) {
        old << new TestScreen(name);
        navigator.push(old.last());
    }
    auto pending = std::make_shared<Outcome>();
    // A pushForResult left pending above the three screens. replaceAll must end it with no value.
    awaitText(&navigator, new TestScreen(u"picker"_s), pending);

    auto *login = new TestScreen(u"login"_s);
    navigator.replaceAll(login);
    QCOMPARE(navigator.depth(), 1);
    QCOMPARE(navigator.current(), login);
    // A count of 1 shows that the replaced screens' widgets also leave the stacked widget.
    QCOMPARE(static_cast<QStackedWidget *>(navigator.widget())->count(), 1);
    QTRY_VERIFY(pending->done);
    QVERIFY(!pending->value);
    for (const auto &screen : old)
        QTRY_VERIFY(screen.isNull());
    QVERIFY(!navigator.pop());
}

void TestNavigator::resultWhenClosedWithValue()
{
    Navigator navigator;
    navigator.push(new TestScreen(u"sale"_s));
    auto *picker = new TestScreen(u"customers"_s);
    auto outcome = std::make_shared<Outcome>();
    awaitText(&navigator, picker, outcome);
    QCOMPARE(navigator.current(), picker);
    QVERIFY(!outcome->done);

    QVERIFY(picker->finish(u"Awa Diop"_s));
    // The awaiting code runs from the event loop, not inside the navigator's call.
    QVERIFY(!outcome->done);
    QCOMPARE(navigator.depth(), 1);
    QTRY_VERIFY(outcome->done);
    QCOMPARE(outcome->value, std::optional<QString>(u"Awa Diop"_s));
}

void TestNavigator::noResultWhenLeftOtherwise_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("pop") << u"pop"_s;
    QTest::newRow("back") << u"back"_s;
    QTest::newRow("replace") << u"replace"_s;
    QTest::newRow("value of another type") << u"wrong type"_s;
    QTest::newRow("closed without value") << u"empty"_s;
}

void TestNavigator::noResultWhenLeftOtherwise()
{
    QFETCH(QString, how);
    Navigator navigator;
    navigator.push(new TestScreen(u"sale"_s));
    auto *picker = new TestScreen(u"customers"_s);
    auto outcome = std::make_shared<Outcome>();
    awaitText(&navigator, picker, outcome);

    // Each branch removes the picker a different way. finish(42) offers an int where a QString is
    // awaited, and close() closes the picker without any value. Every way must resume the awaiting
    // code with an empty result.
    if (how == u"pop")
        QVERIFY(navigator.pop());
    else if (how == u"back")
        navigator.back();
    else if (how == u"replace")
        navigator.replace(new TestScreen(u"other"_s));
    else if (how == u"wrong type")
        QVERIFY(picker->finish(42));
    else
        QVERIFY(navigator.close(picker));

    QTRY_VERIFY(outcome->done);
    QVERIFY(!outcome->value);
}

void TestNavigator::onlyTopScreenClosesItself()
{
    Navigator navigator;
    auto *home = new TestScreen(u"home"_s);
    auto *below = new TestScreen(u"below"_s);
    navigator.push(home);
    navigator.push(below);
    navigator.push(new TestScreen(u"top"_s));
    // below is not the top screen, so its own close is refused and the stack is left exactly as it
    // was.
    QVERIFY(!below->finish(u"late"_s));
    QCOMPARE(navigator.depth(), 3);
    QVERIFY(navigator.isShown(below));
}

void TestNavigator::refusedBack()
{
    Navigator navigator;
    navigator.push(new TestScreen(u"home"_s));
    auto *sale = new TestScreen(u"sale"_s);
    sale->allowBack = false;
    navigator.push(sale);

    auto outcome = std::make_shared<std::optional<bool>>();
    awaitBack(&navigator, outcome);
    QTRY_VERIFY(outcome->has_value());
    // The refusal comes back as false. confirmBack was asked once, and sale is still current.
    QCOMPARE(**outcome, false);
    QCOMPARE(sale->asked, 1);
    QCOMPARE(navigator.current(), sale);

    sale->allowBack = true;
    // The assignment inside the call gives a fresh, empty optional. Without it, the earlier answer
    // would satisfy the QTRY at once.
    awaitBack(&navigator, outcome = std::make_shared<std::optional<bool>>());
    QTRY_VERIFY(outcome->has_value());
    QCOMPARE(**outcome, true);
    QCOMPARE(navigator.depth(), 1);
}

void TestNavigator::backWaitsForTheScreen()
{
    Navigator navigator;
    auto *home = new TestScreen(u"home"_s);
    navigator.push(home);
    auto *sale = new TestScreen(u"sale"_s);
    // Setting the gate before the push keeps sale's answer open until the test completes it.
    sale->gate = Completion<bool>();
    navigator.push(sale);

    navigator.back();
    navigator.back(); // a second Escape while the question is open is ignored
    QCOMPARE(sale->asked, 1);
    QCOMPARE(navigator.current(), sale);

    // Completing the gate resumes confirmBack. The pop then happens asynchronously, so
    // QTRY_COMPARE waits for it.
    sale->gate->complete(true);
    QTRY_COMPARE(navigator.current(), home);

    // A screen that left the stack meanwhile is not popped a second time.
    auto *other = new TestScreen(u"other"_s);
    other->gate = Completion<bool>();
    navigator.push(other);
    navigator.back();
    auto *third = new TestScreen(u"third"_s);
    navigator.push(third);
    // The true answer arrives after third has been pushed over other. The stack still holds home,
    // other and third, so the check below expects depth 3 with third on top.
    other->gate->complete(true);
    QCOMPARE(other->asked, 1);
    // qWait(0) processes pending events, so an answer that would pop a screen has run before the
    // checks.
    QTest::qWait(0); // lets the answer arrive
    QCOMPARE(navigator.current(), third);
    QCOMPARE(navigator.depth(), 3);
}

void TestNavigator::keyboardBack_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::newRow("escape") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("alt+left") << QKeyCombination(Qt::AltModifier, Qt::Key_Left);
}

void TestNavigator::keyboardBack()
{
    QFETCH(QKeyCombination, keys);
    // The navigator's widget is placed in a shown, active window, so the key press reaches it the
    // way a user's would.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    Navigator navigator;
    layout->addWidget(navigator.widget());
    auto *home = new TestScreen(u"home"_s);
    navigator.push(home);
    navigator.push(new TestScreen(u"detail"_s));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The combination is split into key and modifiers for keyClick. The alt+left row thus sends
    // Left with Alt held.
    QTest::keyClick(navigator.current(), keys.key(), keys.keyboardModifiers());
    QTRY_COMPARE(navigator.current(), home);
}

void TestNavigator::screenDestroyedFromOutside()
{
    Navigator navigator;
    auto *home = new TestScreen(u"home"_s);
    navigator.push(home);
    auto *picker = new TestScreen(u"picker"_s);
    auto outcome = std::make_shared<Outcome>();
    awaitText(&navigator, picker, outcome);
    // The picker is deleted directly rather than through the navigator. The navigator must drop it
    // from the stack, and the awaiting code must resume with no value.
    delete picker;
    QCOMPARE(navigator.depth(), 1);
    QCOMPARE(navigator.current(), home);
    QTRY_VERIFY(outcome->done);
    QVERIFY(!outcome->value);
}

void TestNavigator::navigatorGoneBeforeResult()
{
    auto outcome = std::make_shared<Outcome>();
    {
        // The navigator is destroyed at the end of this block while the picker's result is still
        // pending. Only the shared outcome survives to be checked afterwards.
        Navigator navigator;
        navigator.push(new TestScreen(u"home"_s));
        awaitText(&navigator, new TestScreen(u"picker"_s), outcome);
    }
    QTRY_VERIFY(outcome->done);
    QVERIFY(!outcome->value);
}

// Screens are widgets, so this test needs the full QApplication main rather than a GUI-less one.
QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
