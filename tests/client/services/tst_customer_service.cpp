// The customer list: the request and how each answer is reported.

#include "client/services/service_fixture.h"
#include "services/customer_service.h"

using namespace Qt::StringLiterals;
using namespace ServiceTest;

namespace
{

// Lists customers as id, name and telephone joined by " | ", with -1 or "-" for absent or null
// values; an empty list gives an empty string, as the "200 empty list" row expects.
QString describeCustomers(const QList<Customer> &customers)
{
    QStringList rows;
    for (const Customer &customer : customers)
        rows.append(u"%1 %2 %3"_s.arg(customer.id.value_or(-1))
                        .arg(customer.name.value_or(u"-"_s), customer.telephone.value_or(u"-"_s)));
    return rows.join(u" | "_s);
}

const QMap<QString, Call> calls = {
    { u"getCLients"_s,
        { "GET", u"/api/clients/7"_s,
            [](Fixture &fixture) {
                return outcomeOf(awaitTask(getCLients(fixture.context())), describeCustomers);
            } } },
};

} // namespace

class CustomerServiceTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Fixture> m_fixture;

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void requests_data()
    {
        addRequestColumns();
        QTest::newRow("getCLients")
            << u"getCLients"_s << QString() << HeaderSet::reading << QByteArray();
    }
    void requests() { verifyRequest(*m_fixture, calls); }

    void statuses_data()
    {
        addStatusColumns();
        const QString connection = ServiceTexts::connectionError();
        const QString generic = ServiceTexts::generic();
        const QString call = u"getCLients"_s;

        // The list arrives inside a "clients" key, and extra keys such as shop_id, city and
        // address are accepted when their types fit.
        QTest::newRow("200 in the server's order")
            << call << 200
            << R"({"clients":[{"id":9,"shop_id":7,"name":"Awa Ndiaye","telephone":"770000001","city":null,"address":"Dakar"},{"id":4,"name":"Moussa","telephone":null}]})"_ba
            << success(u"9 Awa Ndiaye 770000001 | 4 Moussa -"_s);
        QTest::newRow("200 empty list") << call << 200 << R"({"clients":[]})"_ba << success(u""_s);
        // A missing or null clients key fails with the connection text, and a single element with
        // a wrongly typed field (city as a number, shop_id as text) fails the whole list rather
        // than being skipped.
        QTest::newRow("200 without clients")
            << call << 200 << R"({"data":[]})"_ba << failure(connection);
        QTest::newRow("200 clients null")
            << call << 200 << R"({"clients":null})"_ba << failure(connection);
        QTest::newRow("200 one city as number")
            << call << 200 << R"({"clients":[{"id":9,"name":"A"},{"id":4,"city":5}]})"_ba
            << failure(connection);
        QTest::newRow("200 shop_id as text")
            << call << 200 << R"({"clients":[{"id":9,"shop_id":"7"}]})"_ba << failure(connection);
        QTest::newRow("401") << call << 401 << "{}"_ba << failure(ServiceTexts::unauthorized());
        // The 404 body's error text is not shown; the generic text is shown instead.
        QTest::newRow("404") << call << 404 << R"({"error":"x"})"_ba << failure(generic);
    }
    void statuses() { verifyStatus(*m_fixture, calls); }
};

QTEST_GUILESS_MAIN(CustomerServiceTest)
#include "tst_customer_service.moc"
