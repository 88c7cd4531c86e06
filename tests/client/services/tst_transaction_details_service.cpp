// Changing a transaction's customer: the request and how each answer is reported.

#include "client/services/service_fixture.h"
#include "services/transaction/transaction_details_service.h"

using namespace Qt::StringLiterals;
using namespace ServiceTest;

namespace
{

// Moves transaction 51 to customer 9; success is described as "transaction-id customer-id
// customer-name", with -1 or "-" for anything missing.
const QMap<QString, Call> calls = {
    { u"updateTransactionCustomer"_s,
        { "POST", u"/api/transactions/updateTransactionCustomer"_s,
            [](Fixture &fixture) {
                return outcomeOf(awaitTask(updateTransactionCustomer(fixture.context(), 51, 9)),
                    [](const Transaction &transaction) {
                        return u"%1 %2 %3"_s.arg(transaction.id.value_or(-1))
                            .arg(transaction.customer ? transaction.customer->id.value_or(-1) : -1)
                            .arg(transaction.customer ? transaction.customer->name.value_or(u"-"_s)
                                                      : u"-"_s);
                    });
            } } },
};

} // namespace

// The fixture is rebuilt for every test, so no server answers or session values carry over between
// rows.
class TransactionDetailsServiceTest : public QObject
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
        // All three values as decimal texts, the shop's first.
        QTest::newRow("updateTransactionCustomer")
            << u"updateTransactionCustomer"_s << QString() << HeaderSet::json
            << R"({"shop_id":"7","transaction_id":"51","customer_id":"9"})"_ba;
    }
    void requests() { verifyRequest(*m_fixture, calls); }

    void statuses_data()
    {
        addStatusColumns();
        const QString call = u"updateTransactionCustomer"_s;
        const QString generic = ServiceTexts::generic();

        // A success also carries the body's "message" as the outcome's message.
        QTest::newRow("200")
            << call << 200
            << R"({"transaction":{"id":51,"customer":{"id":9,"name":"Awa","shop_id":7}},"message":"Client modifié"})"_ba
            << success(u"51 9 Awa"_s, u"Client modifié"_s);
        // A customer's "city" must be text; a number fails the read even though the rest is valid.
        QTest::newRow("200 customer city as number")
            << call << 200 << R"({"transaction":{"id":51,"customer":{"id":9,"city":1}}})"_ba
            << failure(ServiceTexts::connectionError());
        // 404 reads only "error": the same text placed under "message" in the next row falls to
        // the generic text.
        QTest::newRow("404 gives error") << call << 404 << R"({"error":"Client introuvable"})"_ba
                                         << failure(u"Client introuvable"_s);
        QTest::newRow("404 message not read")
            << call << 404 << R"({"message":"Client introuvable"})"_ba << failure(generic);
        // 422 is not listed for this call, so its "errors" map is never read.
        QTest::newRow("422 not read")
            << call << 422 << R"({"errors":{"customer_id":["x"]}})"_ba << failure(generic);
        QTest::newRow("401") << call << 401 << "{}"_ba << failure(ServiceTexts::unauthorized());
        // 201 is not success even with a readable transaction.
        QTest::newRow("201") << call << 201 << R"({"transaction":{"id":51}})"_ba
                             << failure(generic);
    }
    void statuses() { verifyStatus(*m_fixture, calls); }
};

QTEST_GUILESS_MAIN(TransactionDetailsServiceTest)
#include "tst_transaction_details_service.moc"
