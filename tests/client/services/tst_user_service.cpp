// Loading the signed-in user's profile: the request and how each answer is reported.

#include "client/services/service_fixture.h"
#include "services/user/user_service.h"

using namespace Qt::StringLiterals;
using namespace ServiceTest;

namespace
{

// The calls the test rows name in their first column, each with the method and path its request
// must use and a way to run it on a fixture.
const QMap<QString, Call> calls = {
    { u"getUserDetails"_s,
        { "GET", u"/api/user"_s,
            [](Fixture &fixture) {
                // The answer is reduced to one line of text so that a row can compare it; a
                // missing id shows as -1 and a missing text field as "-", while email and image
                // are left out, so the full body in the first status row gives "3 moussa Moussa Ba
                // 771234567".
                return outcomeOf(
                    awaitTask(getUserDetails(fixture.context())), [](const User &user) {
                        return u"%1 %2 %3 %4"_s.arg(user.id.value_or(-1))
                            .arg(user.username.value_or(u"-"_s), user.name.value_or(u"-"_s),
                                user.telephone.value_or(u"-"_s));
                    });
            } } },
};

} // namespace

class UserServiceTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Fixture> m_fixture;

private Q_SLOTS:
    // A fresh fixture for each row, so no served answer or recorded request carries over from the
    // row before.
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void requests_data()
    {
        addRequestColumns();
        QTest::newRow("getUserDetails")
            << u"getUserDetails"_s << QString() << HeaderSet::reading << QByteArray();
    }
    void requests() { verifyRequest(*m_fixture, calls); }

    void statuses_data()
    {
        addStatusColumns();
        const QString connection = ServiceTexts::connectionError();
        const QString generic = ServiceTexts::generic();
        const QString call = u"getUserDetails"_s;

        QTest::newRow("200 the whole body is the user")
            << call << 200
            << R"({"id":3,"username":"moussa","email":"m@ba.sn","telephone":"771234567","name":"Moussa Ba","image":null})"_ba
            << success(u"3 moussa Moussa Ba 771234567"_s);
        // A field of the wrong JSON type, a list or a body that is not JSON all fail with the
        // connection text, not the generic one.
        QTest::newRow("200 name as number")
            << call << 200 << R"({"id":3,"name":12})"_ba << failure(connection);
        QTest::newRow("200 a list") << call << 200 << "[]"_ba << failure(connection);
        QTest::newRow("200 not json") << call << 200 << "<html></html>"_ba << failure(connection);
        // Only 401 has a text of its own.
        QTest::newRow("401") << call << 401 << R"({"message":"Unauthenticated."})"_ba
                             << failure(ServiceTexts::unauthorized());
        QTest::newRow("403") << call << 403 << R"({"error":"x"})"_ba << failure(generic);
        // A success status other than 200 still fails, with the generic text.
        QTest::newRow("201") << call << 201 << R"({"id":3})"_ba << failure(generic);
    }
    void statuses() { verifyStatus(*m_fixture, calls); }
};

QTEST_GUILESS_MAIN(UserServiceTest)
#include "tst_user_service.moc"
