// Strict reading of server answers: wrong types refuse the whole answer, amounts keep the
// server's text form.

#include "core/json_read.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace JsonRead;

namespace
{

// The reader under test, picked by name in the data tables.
enum class Reader { Int, Text, Bool, Number, Object, List };

// Reads the key with the reader; true when it produced a value, false when it read as empty.
bool readKey(Reader reader, const Json &object, const char *key)
{
    // The switch covers every Reader value. The int, text, bool and number readers return
    // optionals, so a produced value is has_value(). The object and list readers return pointers,
    // so a produced value is non-null. A refusal is never a return value: it is a JsonReadError
    // thrown out of the reader, which readers() catches.
    switch (reader) {
    case Reader::Int:
        return optInt(object, key).has_value();
    case Reader::Text:
        return optText(object, key).has_value();
    case Reader::Bool:
        return optBool(object, key).has_value();
    case Reader::Number:
        return optNumber(object, key).has_value();
    case Reader::Object:
        return optObject(object, key) != nullptr;
    case Reader::List:
        return optList(object, key) != nullptr;
    }
    // Reached only for a Reader outside the enum, since each case returns.
    return false;
}

} // namespace

// Registers Reader with Qt's metatype system so addColumn<Reader> and QFETCH can carry it through
// the data table.
Q_DECLARE_METATYPE(Reader)

class TestJsonRead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readers_data();
    void readers();
    void readValues();
    void recordsMustBeObjects();
    void amountText_data();
    void amountText();
    void parseBody_data();
    void parseBody();
};

void TestJsonRead::readers_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QByteArray>("value"); // the JSON under the key "k"; empty when absent
    QTest::addColumn<QString>("outcome"); // "value", "empty" or "refused"

    // Each row gives a test name, a reader, the raw JSON put under "k" and the expected outcome.
    // An empty JSON string means the key is left out. The rows require near matches to be refused
    // rather than converted: 5.0 or "5" for an int, "3.5" for a number, 0 for a bool. They also
    // require absent and null to both read as empty. 18446744073709551615 is 2^64 − 1, so it does
    // not fit a signed 64-bit int.
    const struct {
        const char *name;
        Reader reader;
        const char *value;
        const char *outcome;
    } rows[] = {
        { "int from integer", Reader::Int, "5", "value" },
        { "int from negative", Reader::Int, "-5", "value" },
        { "int refuses 5.0", Reader::Int, "5.0", "refused" },
        { "int refuses digits in a string", Reader::Int, "\"5\"", "refused" },
        { "int refuses a boolean", Reader::Int, "true", "refused" },
        { "int refuses beyond 64 bits", Reader::Int, "18446744073709551615", "refused" },
        { "int absent", Reader::Int, "", "empty" },
        { "int null", Reader::Int, "null", "empty" },
        { "text from string", Reader::Text, "\"Awa\"", "value" },
        { "text refuses a number", Reader::Text, "12", "refused" },
        { "text refuses an object", Reader::Text, "{}", "refused" },
        { "text null", Reader::Text, "null", "empty" },
        { "bool from false", Reader::Bool, "false", "value" },
        { "bool refuses 0", Reader::Bool, "0", "refused" },
        { "number from integer", Reader::Number, "3", "value" },
        { "number from float", Reader::Number, "3.5", "value" },
        { "number refuses text", Reader::Number, "\"3.5\"", "refused" },
        { "object from object", Reader::Object, "{\"id\":1}", "value" },
        { "object refuses a list", Reader::Object, "[]", "refused" },
        { "object absent", Reader::Object, "", "empty" },
        { "list from list", Reader::List, "[1,2]", "value" },
        { "list refuses an object", Reader::List, "{}", "refused" },
        { "list refuses a text", Reader::List, "\"[]\"", "refused" },
        { "list null", Reader::List, "null", "empty" },
    };
    // Wrapping the value in QByteArray turns an empty C string into an empty array, which
    // readers() treats as an absent key.
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.reader << QByteArray(row.value)
                                << QString::fromLatin1(row.outcome);
}

void TestJsonRead::readers()
{
    QFETCH(Reader, reader);
    QFETCH(QByteArray, value);
    QFETCH(QString, outcome);
    // An absent key is modelled by an object that holds only "other", so the reader sees a real
    // object without "k". Otherwise the row's JSON is parsed and stored under "k". For example,
    // "null" gives {"k": null}, which the table expects to read as empty.
    const Json object = value.isEmpty() ? Json::object({ { "other", 1 } })
                                        : Json::object({ { "k", Json::parse(value.constData()) } });
    try {
        // If the reader returns normally, the outcome must be "value" or "empty". A row marked
        // "refused" that does not throw fails the comparison below.
        const bool produced = readKey(reader, object, "k");
        QCOMPARE(produced ? u"value"_s : u"empty"_s, outcome);
    } catch (const JsonReadError &error) {
        // A thrown JsonReadError is only acceptable for a row marked "refused".
        QCOMPARE(u"refused"_s, outcome);
        // The description names the key, for the failed list that shows it.
        QVERIFY2(error.message().contains(u"\"k\""_s), error.what());
    }
}

void TestJsonRead::readValues()
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly. Comparing "id" therefore
    // checks that optInt keeps the full 64-bit integer and does not pass it through a double. The
    // name holds a non-ASCII letter, so optText must decode UTF-8.
    const Json object = Json::parse(
        R"({"id": 9007199254740993, "name": "Boutique Fatou é", "flag": true, "n": 2.5})");
    QCOMPARE(optInt(object, "id"), std::optional<qint64>(9007199254740993LL));
    QCOMPARE(optText(object, "name"), std::optional<QString>(u"Boutique Fatou é"_s));
    QCOMPARE(optBool(object, "flag"), std::optional<bool>(true));
    QCOMPARE(optNumber(object, "n"), std::optional<double>(2.5));

    // requireInt and requireText read bare list elements instead of object keys. The strictness
    // matches the opt readers: 4.5 is refused as an int, and 3 is refused as text.
    const Json list = Json::parse(R"([3, "x", 4.5])");
    QCOMPARE(requireInt(list.at(0), "deleted_ids"), qint64(3));
    QCOMPARE(requireText(list.at(1), "errors"), u"x"_s);
    QVERIFY_THROWS_EXCEPTION(JsonReadError, requireInt(list.at(2), "deleted_ids"));
    QVERIFY_THROWS_EXCEPTION(JsonReadError, requireText(list.at(0), "errors"));
}

void TestJsonRead::recordsMustBeObjects()
{
    // A list element that is not an object refuses the answer instead of reading as empty.
    for (const char *text : { "[]", "3", "\"id\"", "null" }) {
        // The texts are a list, a number, a string and null, none of them an object.
        const Json value = Json::parse(text);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, requireObject(value));
        // optInt on a non-object also throws. A record that is a scalar or null is refused rather
        // than treated as lacking "id".
        QVERIFY_THROWS_EXCEPTION(JsonReadError, optInt(value, "id"));
    }
    // An empty object is still an object, so requireObject accepts it and returns it unchanged.
    QVERIFY(requireObject(Json::object()).is_object());
}

void TestJsonRead::amountText_data()
{
    // The expected text column doubles as the refusal flag. An empty QString marks a row whose
    // value must throw, and the null rows expect the text "null", which keeps empty free for that
    // meaning.
    QTest::addColumn<QByteArray>("value"); // under "sale_price"; empty when absent
    QTest::addColumn<QString>("text"); // empty when the value must be refused
    QTest::newRow("string unchanged") << QByteArray("\"150.00\"") << u"150.00"_s;
    QTest::newRow("string not a number") << QByteArray("\"abc\"") << u"abc"_s;
    // Numbers are expected in their JSON number form. 150 stays "150", a whole float keeps ".0",
    // and 1e2 becomes "100.0". A 20-digit integer beyond 64 bits is kept digit for digit. Strings
    // pass through unchanged even when they are not numeric.
    QTest::newRow("integer digits") << QByteArray("150") << u"150"_s;
    QTest::newRow("negative integer") << QByteArray("-20") << u"-20"_s;
    QTest::newRow("float with fraction") << QByteArray("150.5") << u"150.5"_s;
    QTest::newRow("whole float keeps .0") << QByteArray("150.0") << u"150.0"_s;
    QTest::newRow("exponent float") << QByteArray("1e2") << u"100.0"_s;
    QTest::newRow("large integer")
        << QByteArray("12345678901234567890") << u"12345678901234567890"_s;
    QTest::newRow("null") << QByteArray("null") << u"null"_s;
    QTest::newRow("absent") << QByteArray() << u"null"_s;
    QTest::newRow("boolean refused") << QByteArray("true") << QString();
    QTest::newRow("object refused") << QByteArray("{\"v\":1}") << QString();
    QTest::newRow("list refused") << QByteArray("[150]") << QString();
}

void TestJsonRead::amountText()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    // An empty value column gives an object with no keys at all, unlike readers(), which adds
    // "other".
    const Json object = value.isEmpty()
        ? Json::object()
        : Json::object({ { "sale_price", Json::parse(value.constData()) } });
    // Refusal rows stop after the throw check, because there is no text to compare.
    if (text.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, JsonRead::amountText(object, "sale_price"));
        return;
    }
    QCOMPARE(JsonRead::amountText(object, "sale_price"), text);
}

void TestJsonRead::parseBody_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("readable");
    QTest::newRow("object") << QByteArray(R"({"data": [1, 2]})") << true;
    QTest::newRow("list") << QByteArray("[]") << true;
    QTest::newRow("empty body") << QByteArray() << false;
    // Each unreadable body must throw rather than return a partial value. The rows cover non-JSON
    // text, an object cut off mid-list, extra text after a complete value, and a string holding a
    // byte that is not valid UTF-8.
    QTest::newRow("html error page") << QByteArray("<html>502</html>") << false;
    QTest::newRow("truncated") << QByteArray(R"({"data": [1,)") << false;
    QTest::newRow("trailing garbage") << QByteArray(R"({"a":1} x)") << false;
    QTest::newRow("invalid utf-8") << QByteArray("\"\xff\"") << false;
}

void TestJsonRead::parseBody()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, readable);
    if (!readable) {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, JsonRead::parseBody(body));
        return;
    }
    // A readable body must give exactly what a direct Json::parse of the same bytes gives, so
    // parseBody adds checks without changing the value.
    QVERIFY(JsonRead::parseBody(body) == Json::parse(body.constData()));
}

// The readers need no widgets, so the test runs under a core application without a window system.
QTEST_GUILESS_MAIN(TestJsonRead)
#include "tst_json_read.moc"
