// The customer list and picker: what it shows for each state of the list, the search by name or
// telephone, what a tap gives back in each mode, the typed customer, and the reloads.

#include "providers/customer_provider.h"
#include "screen_rig.h"
#include "views/actions/add_client_sheet.h"
#include "views/actions/client_choice.h"
#include "views/actions/clientele_view.h"
#include "views/actions/customer_list_model.h"
#include "views/widgets/field_decoration.h"
#include "views/widgets/progress_ring.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using ScreenTest::bytes;
using Json = nlohmann::json;

namespace
{

// Every Picker serves this path, and reloadsShowTheNewList counts the requests made to it to see
// that a reload happened.
const QString clientsPath = u"/api/clients/3"_s;

// Builds one customer as the server sends it. The telephone is taken as Json, so rows can pass a
// string, a number or null. bodyFollowsTheList uses a number as a wrong type, and
// reloadsShowTheNewList uses null for a missing telephone. City and address are always null.
Json customer(int id, const char *name, const Json &telephone)
{
    return { { "id", id }, { "shop_id", 3 }, { "name", name }, { "telephone", telephone },
        { "city", nullptr }, { "address", nullptr } };
}

// Awinda is the only one whose name holds "aw", Koffi the only one whose telephone holds 9144.
QByteArray twoCustomers()
{
    // Awinda comes first and Koffi second, the order that bodyFollowsTheList and the unfiltered
    // search rows expect.
    return bytes({ { "clients",
        Json::array({ customer(11, "Awinda Sarr", "770001122"),
            customer(12, "Koffi Mensah", "+22891440000") }) } });
}

// Reads the names from the view's shown model in display order. A customer without a name comes
// out as "<absent>", so it still takes part in the comparison instead of being dropped.
QStringList shownNames(const ClienteleView *view)
{
    QStringList names;
    for (const Customer &shown : view->shownList()->shown())
        names << shown.name.value_or(u"<absent>"_s);
    return names;
}

// What the picker gave back, once it closed.
struct Outcome {
    // Set only once the awaited task has finished. This tells "not closed yet" apart from "closed
    // with no choice", where result stays empty.
    bool closed = false;
    // Stays empty when the picker closes without a choice, as backReturnsNothing checks.
    std::optional<ClientChoice> result;
};

// The customer screen pushed for a result over a root screen.
class Picker
{
public:
    // Builds the picker in a fixed order. The answer is served before the view exists, so the list
    // request made while loading finds it. The view is pushed last, after the tester is watching
    // its model. m_rig is declared before rig, so the reference binds to a Rig that is already
    // built. An empty mode gives the plain list, and transactionMode() gives the picker that
    // returns a choice.
    explicit Picker(const QString &mode, int status = 200, QByteArray answer = twoCustomers())
        : m_rig(std::make_unique<ScreenTest::Rig>())
        , rig(*m_rig)
        , outcome(std::make_shared<Outcome>())
    {
        rig.serve("GET", clientsPath, status, answer);
        rig.start(new Screen);
        view = new ClienteleView(rig.scope, mode);
        // Checks the shown model's consistency on every change and reports any breach through
        // QtTest, so a bad model signal fails the test that is running.
        tester = std::make_unique<QAbstractItemModelTester>(
            view->shownList(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // collect runs until its first suspension and returns at once. The test never awaits it
        // and instead polls outcome, which collect also holds a shared pointer to.
        collect(rig.navigator.pushForResult<ClientChoice>(view), outcome);
    }

    // Settles first, so requests still in flight finish while the view and the tester exist. The
    // tester is dropped before the Rig, so it is not watching the model while the Rig is torn
    // down.
    ~Picker()
    {
        rig.settle();
        tester.reset();
        m_rig.reset();
        // The navigator tells a picker still open "no result" from the event loop: let it hear
        // it now, so that its coroutine ends with this test.
        QCoreApplication::processEvents();
    }

    // qWaitFor keeps the event loop running while it polls. It returns false on timeout, which is
    // why every caller wraps it in QVERIFY. Loading ends on failure as well as on success, as the
    // 401 and 500 rows show.
    bool loaded()
    {
        return QTest::qWaitFor([this] { return !customerProvider(rig.scope).state().isLoading(); });
    }

    // Clicks the centre of a row of the list view's own model, which is the filtered one. Row
    // numbers therefore count visible rows: once "9144" is typed, row 0 is Koffi.
    void tap(int row)
    {
        QListView *list = view->listView();
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Searches the whole window, and returns null while no sheet is open or once a dismissed sheet
    // has been deleted.
    AddClientSheet *sheet() const { return rig.window()->findChild<AddClientSheet *>(); }
    bool closed() const { return outcome->closed; }
    const std::optional<ClientChoice> &result() const { return outcome->result; }

private:
    std::unique_ptr<ScreenTest::Rig> m_rig;

public:
    ScreenTest::Rig &rig;
    // Becomes null if the view is deleted, so the checks never touch a freed screen.
    QPointer<ClienteleView> view;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::shared_ptr<Outcome> outcome;

private:
    // Awaits the navigator's answer for the pushed view and records it in the shared Outcome. It
    // takes its own copy of the shared pointer, so the write stays valid whichever side ends
    // first.
    static QCoro::Task<> collect(
        QCoro::Task<std::optional<ClientChoice>> task, std::shared_ptr<Outcome> outcome)
    {
        const std::optional<ClientChoice> answer = co_await task;
        outcome->result = answer;
        outcome->closed = true;
    }
};

} // namespace

class TestClienteleView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Q_INIT_RESOURCE(assets); }

    void bodyFollowsTheList_data();
    void bodyFollowsTheList();
    void search_data();
    void search();
    void choosingReturnsTheTappedCustomer();
    void plainListIgnoresTaps();
    void backReturnsNothing();
    void typedCustomer_data();
    void typedCustomer();
    void typedTextsSurviveDismissal();
    void reloadsShowTheNewList_data();
    void reloadsShowTheNewList();
};

void TestClienteleView::bodyFollowsTheList_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    // The trailing comment says an empty message means the list shows. The other rows expect the
    // message label, with error messages built as "Une erreur est survenue : " plus a reason.
    QTest::addColumn<QString>("message"); // empty: the list shows

    QTest::newRow("two customers") << 200 << twoCustomers() << QString();
    QTest::newRow("no customer") << 200 << bytes({ { "clients", Json::array() } })
                                 << u"Aucun client déjà enregistré."_s;
    QTest::newRow("token refused")
        << 401 << QByteArray("{}") << u"Une erreur est survenue : Autorisation requière"_s;
    QTest::newRow("server error")
        << 500 << QByteArray("{}")
        << u"Une erreur est survenue : Une erreur s'est produite, assurez-vous des informations "
           "saisies et réessayez!"_s;
    // A telephone sent as a number instead of a string makes the whole load fail with the
    // communication message; the row is not shown.
    QTest::newRow("telephone as number")
        << 200 << bytes({ { "clients", Json::array({ customer(1, "Awa", 770001122) }) } })
        << u"Une erreur est survenue : Erreur de connexion/communication avec server"_s;
}

void TestClienteleView::bodyFollowsTheList()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);

    // The ProgressRing check runs straight after construction, before any event is processed, so
    // the body must be the loading ring while the request is pending.
    Picker picker(QString(), status, answer);
    QVERIFY(picker.view->currentBody()->findChild<ProgressRing *>() != nullptr);
    QVERIFY(picker.loaded());

    if (message.isEmpty()) {
        QCOMPARE(picker.view->currentBody(), picker.view->listView());
        QCOMPARE(shownNames(picker.view), QStringList({ u"Awinda Sarr"_s, u"Koffi Mensah"_s }));
        const QModelIndex first = picker.view->shownList()->index(0, 0);
        // TelephoneRole gives the telephone text exactly as the server sent it.
        QCOMPARE(first.data(CustomerListModel::TelephoneRole).toString(), u"770001122"_s);
    } else {
        QCOMPARE(picker.view->currentBody(), picker.view->messageLabel());
        QCOMPARE(picker.view->messageLabel()->text(), message);
    }
}

void TestClienteleView::search_data()
{
    // Each turn clears the field before typing. In the "cleared" row, "AW" narrows the list and
    // the empty string then brings both customers back.
    QTest::addColumn<QStringList>("typed"); // texts typed in turn, the last one decides
    QTest::addColumn<QStringList>("shown");

    const QStringList both { u"Awinda Sarr"_s, u"Koffi Mensah"_s };
    // Matching ignores case, so "AW" finds "Awinda Sarr". In the next row, "9144" matches inside
    // Koffi's "+22891440000" only.
    QTest::newRow("name in capitals") << QStringList { u"AW"_s } << QStringList { both.first() };
    QTest::newRow("telephone digits") << QStringList { u"9144"_s } << QStringList { both.last() };
    QTest::newRow("cleared") << QStringList { u"AW"_s, QString() } << both;
    QTest::newRow("nobody") << QStringList { u"zz"_s } << QStringList();
}

void TestClienteleView::search()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);

    Picker picker { QString() };
    QVERIFY(picker.loaded());
    QLineEdit *field = picker.view->searchField();
    for (const QString &text : typed) {
        field->clear();
        QTest::keyClicks(field, text);
    }
    QCOMPARE(shownNames(picker.view), shown);
    // Also counts the rows the list view really displays, so the view and the shown list cannot
    // disagree.
    QCOMPARE(picker.view->listView()->model()->rowCount(), shown.size());
}

void TestClienteleView::choosingReturnsTheTappedCustomer()
{
    Picker picker(ClienteleView::transactionMode());
    QVERIFY(picker.loaded());
    // Narrowing first puts Koffi at visible row 0, while Awinda is row 0 of the full list. The tap
    // must therefore map through the filter to return Koffi.
    QTest::keyClicks(picker.view->searchField(), u"9144"_s);
    picker.tap(0);

    QTRY_VERIFY(picker.closed());
    QVERIFY(picker.result().has_value());
    QCOMPARE(*picker.result(), (ClientChoice { 12, u"Koffi Mensah"_s, u"+22891440000"_s }));
    // Depth 1 means the picker was popped and only the root screen is left.
    QCOMPARE(picker.rig.navigator.depth(), 1);
}

void TestClienteleView::plainListIgnoresTaps()
{
    Picker picker { QString() };
    QVERIFY(picker.loaded());
    // The plain list has no add button. Row 1 is tapped and 20 ms given for any close to happen
    // before checking that the picker is still current.
    QCOMPARE(picker.view->addButton(), nullptr);
    picker.tap(1);
    QTest::qWait(20);
    QVERIFY(!picker.closed());
    QCOMPARE(picker.rig.navigator.current(), picker.view.data());
}

void TestClienteleView::backReturnsNothing()
{
    Picker picker(ClienteleView::transactionMode());
    QVERIFY(picker.loaded());
    QVERIFY(picker.view->addButton() != nullptr);
    // Escape in the search field acts as back, which ends the picker with an empty result.
    QTest::keyClick(picker.view->searchField(), Qt::Key_Escape);
    QTRY_VERIFY(picker.closed());
    QVERIFY(!picker.result().has_value());
}

void TestClienteleView::typedCustomer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");

    QTest::newRow("with telephone") << u"Moussa Diop"_s << u"771234567"_s;
    QTest::newRow("without telephone") << u"Moussa Diop"_s << QString();
}

void TestClienteleView::typedCustomer()
{
    QFETCH(QString, name);
    QFETCH(QString, phone);

    Picker picker(ClienteleView::transactionMode());
    QVERIFY(picker.loaded());
    picker.view->addButton()->click();
    QTRY_VERIFY(picker.sheet() != nullptr);
    AddClientSheet *sheet = picker.sheet();
    // The sheet's first QPushButton is taken as its save button.
    auto *save = sheet->findChild<QPushButton *>();
    const QList<QLineEdit *> fields = sheet->findChildren<QLineEdit *>();
    // Two fields are expected: the name first, then the telephone, in child order.
    QCOMPARE(fields.size(), 2);

    // Once the panel has slid in, an empty name is refused under its field and the picker
    // stays.
    QTRY_COMPARE(
        sheet->mapTo(sheet->window(), QPoint(0, sheet->height())).y(), sheet->window()->height());
    // Saving with the name field still empty must be refused.
    save->click();
    auto *nameField = sheet->findChild<FieldDecoration *>();
    QCOMPARE(nameField->errorText(), u"Saisissez le nom du client"_s);
    QVERIFY(!picker.closed());
    // The panel grows with the message instead of squeezing the fields.
    QTRY_VERIFY(sheet->height() >= sheet->sizeHint().height());

    QTest::keyClicks(fields.at(0), name);
    QTest::keyClicks(fields.at(1), phone);
    save->click();

    QTRY_VERIFY(picker.closed());
    QVERIFY(picker.result().has_value());
    // A typed customer has no id. With no telephone typed, the phone is an optional holding an
    // empty string, not nullopt.
    QCOMPARE(picker.result()->clientId, std::nullopt);
    QCOMPARE(picker.result()->clientName, std::optional<QString>(name));
    QCOMPARE(picker.result()->clientPhone, std::optional<QString>(phone));
    // The picker closed itself and left only the root screen; the sheet does not stay as an extra
    // screen.
    QCOMPARE(picker.rig.navigator.depth(), 1);
}

void TestClienteleView::typedTextsSurviveDismissal()
{
    Picker picker(ClienteleView::transactionMode());
    QVERIFY(picker.loaded());
    picker.view->addButton()->click();
    QTRY_VERIFY(picker.sheet() != nullptr);
    // The first QLineEdit of the sheet is its name field.
    auto *name = picker.sheet()->findChild<QLineEdit *>();
    QTest::keyClicks(name, u"Fatou"_s);
    // Escape leaves the sheet, not the picker under it.
    QTest::keyClick(name, Qt::Key_Escape);
    QTRY_VERIFY(picker.sheet() == nullptr);
    QCOMPARE(picker.rig.navigator.current(), picker.view.data());

    // Opening the sheet again must show the name typed before the dismissal.
    picker.view->addButton()->click();
    QTRY_VERIFY(picker.sheet() != nullptr);
    QCOMPARE(picker.sheet()->nameText(), u"Fatou"_s);
    QVERIFY(!picker.closed());
}

void TestClienteleView::reloadsShowTheNewList_data()
{
    QTest::addColumn<bool>("pullDown"); // else the refresh icon

    QTest::newRow("refresh icon") << false;
    QTest::newRow("pull down") << true;
}

void TestClienteleView::reloadsShowTheNewList()
{
    QFETCH(bool, pullDown);

    Picker picker { QString() };
    QVERIFY(picker.loaded());
    // "a" is typed before the reload. After the reload the search must still apply to the new
    // list, without being typed again.
    QTest::keyClicks(picker.view->searchField(), u"a"_s);
    // Served after the first load, so only the reload receives it. With "a" typed, Ibou drops out:
    // neither "Ibou" nor "700" holds an "a".
    picker.rig.serve("GET", clientsPath, 200,
        bytes({ { "clients",
            Json::array({ customer(11, "Awinda Sarr", "770001122"),
                customer(13, "Mariama Ba", nullptr), customer(14, "Ibou", "700") }) } }));

    if (pullDown) {
        QWidget *viewport = picker.view->listView()->viewport();
        // Presses 5 px below the top of the viewport, drags 90 px down and releases, which makes a
        // pull-down gesture on the list.
        const QPoint top(viewport->width() / 2, 5);
        QTest::mousePress(viewport, Qt::LeftButton, {}, top);
        QTest::mouseMove(viewport, top + QPoint(0, 90));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, top + QPoint(0, 90));
    } else {
        picker.view->refreshButton()->click();
    }

    // A second request to the list path proves that a reload was made, whichever way it was
    // started.
    QTRY_COMPARE(picker.rig.requestsTo(clientsPath).size(), 2);
    QVERIFY(picker.loaded());
    // The new list shows at once, still narrowed by the search typed before.
    QCOMPARE(shownNames(picker.view), QStringList({ u"Awinda Sarr"_s, u"Mariama Ba"_s }));
    // A null telephone comes through TelephoneRole as the text "null".
    QCOMPARE(
        picker.view->shownList()->index(1, 0).data(CustomerListModel::TelephoneRole).toString(),
        u"null"_s);
    QVERIFY(!picker.closed());
}

QTEST_MAIN(TestClienteleView)
#include "tst_clientele_view.moc"
