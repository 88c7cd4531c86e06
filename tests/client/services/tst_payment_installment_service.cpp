// Recording a partial payment: the request and how each answer is reported.

#include "client/services/service_fixture.h"
#include "services/transaction/payment_installment_service.h"

using namespace Qt::StringLiterals;
using namespace ServiceTest;

namespace
{

const QMap<QString, Call> calls = {
    { u"addPaymentInstallmment"_s,
        { "POST", u"/api/transactions/payments"_s,
            [](Fixture &fixture) {
                // Transaction 51 and amount 1500 are the two arguments; the describer shows the
                // payment id and amountPaid as the server wrote them.
                return outcomeOf(awaitTask(addPaymentInstallmment(fixture.context(), 51, 1500)),
                    [](const PaymentInstallment &payment) {
                        return u"%1 %2"_s.arg(payment.id.value_or(-1)).arg(payment.amountPaid);
                    });
            } } },
};

} // namespace

class PaymentInstallmentServiceTest : public QObject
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
        // The form sends the int 1500 as 1500.0, along with a payment_method of "Espèce" (UTF-8
        // percent-encoded) that the test never passes.
        QTest::newRow("addPaymentInstallmment")
            << u"addPaymentInstallmment"_s << QString() << HeaderSet::form
            << "transaction_id=51&amount_paid=1500.0&payment_method=Esp%C3%A8ce"_ba;
    }
    void requests() { verifyRequest(*m_fixture, calls); }

    void statuses_data()
    {
        addStatusColumns();
        const QString call = u"addPaymentInstallmment"_s;
        const QString connection = ServiceTexts::connectionError();
        const QString generic = ServiceTexts::generic();

        // amount_paid comes back as the text "1500.00" and is shown unchanged rather than as the
        // number sent; payment_date is accepted but not shown.
        QTest::newRow("200")
            << call << 200
            << R"({"payment":{"id":3,"amount_paid":"1500.00","payment_date":"2025-03-05","payment_method":"Espèce"},"message":"Paiement enregistré"})"_ba
            << success(u"3 1500.00"_s, u"Paiement enregistré"_s);
        // A missing payment, or a payment_method given as a number, is reported with the
        // connection text.
        QTest::newRow("200 without payment")
            << call << 200 << R"({"message":"ok"})"_ba << failure(connection);
        QTest::newRow("200 payment method as number")
            << call << 200 << R"({"payment":{"id":3,"payment_method":1}})"_ba
            << failure(connection);
        // On 404 the server's message key is shown, and on 422 the errors key is shown when it is
        // text.
        QTest::newRow("404 gives message")
            << call << 404 << R"({"message":"Transaction introuvable"})"_ba
            << failure(u"Transaction introuvable"_s);
        QTest::newRow("422 errors as text")
            << call << 422 << R"({"errors":"Le montant dépasse le reste à payer"})"_ba
            << failure(u"Le montant dépasse le reste à payer"_s);
        // Errors given as an object yields the connection text, while errors set to null yields
        // the generic one.
        QTest::newRow("422 errors as an object")
            << call << 422 << R"({"errors":{"amount_paid":["Trop élevé"]}})"_ba
            << failure(connection);
        // A refusal without its text must not pass for a recorded payment.
        QTest::newRow("422 errors null")
            << call << 422 << R"({"errors":null})"_ba << failure(generic);
        QTest::newRow("401") << call << 401 << "{}"_ba << failure(ServiceTexts::unauthorized());
        QTest::newRow("201") << call << 201 << R"({"payment":{"id":3}})"_ba << failure(generic);
        // A 400 is not read, so its message is dropped for the generic text, just as a 201 is
        // refused despite a payment in its body.
        QTest::newRow("400 not read") << call << 400 << R"({"message":"x"})"_ba << failure(generic);
    }
    void statuses() { verifyStatus(*m_fixture, calls); }
};

QTEST_GUILESS_MAIN(PaymentInstallmentServiceTest)
#include "tst_payment_installment_service.moc"
