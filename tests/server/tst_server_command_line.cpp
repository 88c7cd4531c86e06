// The administration command line and the demonstration shop.

#include "api_fixture.h"

#include "cli/command_line.h"
#include "db/catalogue_store.h"
#include "db/migrations.h"
#include "db/mobile_money_store.h"
#include "db/query.h"
#include "domain/duplicate_groups.h"
#include "domain/stock_valuation.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

using namespace tamsel;
using namespace tamsel::testing;
using namespace Qt::StringLiterals;

namespace
{

// Tests the server's administration command line and the demonstration shop it can seed. The
// command line runs inside this process, and its standard output is redirected into a temporary
// file so each test can read the text and exit code it returns. Exit code 0 means success, 2 means
// bad usage and 1 means a refused action. After the commands have run, the tests open the SQLite
// database they wrote and check its schema, users, roles, mobile-money providers and demo content
// directly through the store functions.
struct Run {
    int code = -1;
    QString out;
};

// Runs the command line in this process and collects what it printed on stdout.
Run run(const QStringList &arguments)
{
    // The directory and the capture file are deleted when this function returns, so the output is
    // read back into memory before that.
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(u"out.txt"_s).toLocal8Bit();
    // Flushing first keeps any output already buffered by earlier code from landing in the capture
    // file once the descriptor is swapped.
    std::fflush(stdout);
    // Keeps a duplicate of the real stdout so it can be put back afterwards; without it, the rest
    // of the test run would keep printing into the temporary file.
    const int saved = dup(STDOUT_FILENO);
    FILE *capture = std::fopen(path.constData(), "w");
    dup2(fileno(capture), STDOUT_FILENO);
    Run result;
    // The program name is prepended because the command line treats the first argument as the
    // executable, just like a real argv.
    result.code = runCommandLine(QStringList { u"tamsel-server"_s } + arguments);
    // Output the command buffered must reach the file before stdout is restored, or the file read
    // below would be missing its tail.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::fclose(capture);
    QFile file(QString::fromLocal8Bit(path));
    file.open(QIODevice::ReadOnly);
    result.out = QString::fromUtf8(file.readAll());
    return result;
}

QString lastLine(const QString &text)
{
    // Trimming first drops the trailing newline, so the last element is the final printed line
    // rather than an empty string.
    return text.trimmed().split(u'\n').last();
}

} // namespace

class TestServerCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpAndUsage_data();
    void helpAndUsage();
    void shopAndUsersFromTheCommandLine();
    void demoShopHasEverythingToExplore();
};

void TestServerCommandLine::helpAndUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");

    QTest::newRow("program help") << QStringList { u"--help"_s } << 0;
    QTest::newRow("subcommand help") << QStringList { u"serve"_s, u"--help"_s } << 0;
    QTest::newRow("seed-demo help") << QStringList { u"seed-demo"_s, u"--help"_s } << 0;
    // Every usage error, such as a missing command, an unknown option, a missing required value or
    // a port out of range, is expected to exit with 2 rather than 1.
    QTest::newRow("no command") << QStringList {} << 2;
    QTest::newRow("unknown command") << QStringList { u"drop-everything"_s } << 2;
    QTest::newRow("unknown option") << QStringList { u"init"_s, u"--colour"_s } << 2;
    QTest::newRow("create-shop without name") << QStringList { u"create-shop"_s } << 2;
    QTest::newRow("bad port") << QStringList { u"serve"_s, u"--port"_s, u"99999"_s } << 2;
}

void TestServerCommandLine::helpAndUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    const Run result = run(arguments);
    QCOMPARE(result.code, code);
    // Help text only needs to mention either the database option or the serve command; this proves
    // something useful was printed to stdout.
    if (code == 0)
        QVERIFY(result.out.contains(u"--db"_s) || result.out.contains(u"serve"_s));
}

void TestServerCommandLine::shopAndUsersFromTheCommandLine()
{
    QTemporaryDir dir;
    // Each command receives the same database file and storage directory, so later commands see
    // what earlier ones created.
    const QStringList data { u"--db"_s, dir.filePath(u"t.sqlite"_s), u"--storage"_s,
        dir.filePath(u"files"_s) };
    QCOMPARE(run(QStringList { u"init"_s } + data).code, 0);

    const Run shop = run(QStringList { u"create-shop"_s, u"--name"_s, u"Chez Binta"_s } + data);
    QCOMPARE(shop.code, 0);
    bool isNumber = false;
    // create-shop is expected to print the new shop's numeric id on its last line, and that id is
    // reused by the commands below.
    const QString shopId = lastLine(shop.out);
    shopId.toLongLong(&isNumber);
    QVERIFY2(isNumber, qPrintable(shop.out));

    const QStringList user { u"create-user"_s, u"--shop"_s, shopId, u"--username"_s, u"binta"_s,
        u"--password"_s, u"secret-1"_s, u"--role"_s, u"Gestionnaire"_s };
    QCOMPARE(run(user + data).code, 0);
    // Running the same command a second time must fail with 1, a refused action, rather than 2,
    // since the arguments themselves are valid.
    QCOMPARE(run(user + data).code, 1); // the user name is taken
    QStringList badRole = user;
    // Index 4 is the username value and index 8 is the role value. Changing the name to a free one
    // means only the unknown role can cause the refusal.
    badRole[4] = u"awa"_s;
    badRole[8] = u"Patron"_s;
    QCOMPARE(run(badRole + data).code, 1);
    QStringList shortPassword = user;
    // Index 6 is the password. The name binta is already taken here, yet 2 is expected, so the
    // password length must be checked as a usage error before the name is looked up.
    shortPassword[6] = u"123"_s;
    QCOMPARE(run(shortPassword + data).code, 2);
    QCOMPARE(run(QStringList { u"create-provider"_s, u"--shop"_s, shopId, u"--name"_s,
                     u"Mobile Money Vert"_s, u"--balance"_s, u"150000"_s }
                 + data)
                 .code,
        0);

    Database database(dir.filePath(u"t.sqlite"_s));
    QSqlDatabase db = database.connection();
    QCOMPARE(schemaVersion(db), latestSchemaVersion());
    // The upper-case lookup must still find the user created as lower-case binta.
    const auto login = findLogin(db, "BINTA");
    QVERIFY(login);
    QVERIFY(verifyPassword(login->second, "secret-1"));
    QCOMPARE(loadUserRoles(db, login->first.id).at(0).name, std::string("Gestionnaire"));
    // The balance is given in whole units on the command line: 150000 becomes 15000000 cents.
    QCOMPARE(loadProviders(db, shopId.toLongLong()).at(0).currentBalance, Cents(15000000));
}

void TestServerCommandLine::demoShopHasEverythingToExplore()
{
    QTemporaryDir dir;
    const QStringList data { u"--db"_s, dir.filePath(u"demo.sqlite"_s), u"--storage"_s,
        dir.filePath(u"files"_s) };
    const Run seeded
        = run(QStringList { u"seed-demo"_s, u"--manager-password"_s, u"gerant-demo"_s } + data);
    QCOMPARE(seeded.code, 0);
    QVERIFY(seeded.out.contains(u"gerant / gerant-demo"_s));
    // The cashier's password was not given: it is generated and printed.
    QVERIFY(QRegularExpression(u"caissier / [a-z0-9]{10}"_s).match(seeded.out).hasMatch());
    // A second seed into a database that already holds the demo is refused with 1.
    QCOMPARE(run(QStringList { u"seed-demo"_s } + data).code, 1); // only once per database

    Database database(dir.filePath(u"demo.sqlite"_s));
    QSqlDatabase db = database.connection();
    const std::vector<ProductRecord> products = loadShopProducts(db, 1);
    QVERIFY(products.size() >= 50);
    QCOMPARE(loadCategories(db, 1).size(), std::size_t(8));
    std::size_t withPicture = 0;
    // Starts far above any stock so the first product always lowers it. Only items whose type is
    // "product" are counted, so other item types never touch these bounds.
    Milli lowest = 1'000'000'000;
    Milli highest = 0;
    for (const ProductRecord &p : products) {
        withPicture += p.images.empty() ? 0 : 1;
        if (p.type == "product") {
            lowest = std::min(lowest, p.stock);
            highest = std::max(highest, p.stock);
        }
    }
    // At least three quarters of the products must have a picture. Multiplying avoids integer
    // division, so with 60 products at least 45 must have one.
    QVERIFY(withPicture * 4 >= products.size() * 3);
    for (const ProductRecord &p : products) {
        for (const ImageRecord &image : p.images)
            QVERIFY(QFile::exists(
                dir.filePath(u"files/products/"_s) + QString::fromStdString(image.fileName)));
    }
    // A lowest stock of zero means the demo includes at least one product that is out of stock.
    QCOMPARE(lowest, Milli(0));
    QVERIFY(highest >= 100'000);
    QVERIFY(!valueStock(products).excluded.empty()); // missing prices to complete
    QVERIFY(duplicateGroups(products).size() >= 2); // duplicates to merge

    // Conditions are fixed text joined onto the query, and only the values list is bound to the ?
    // placeholders.
    const auto count = [&](const QString &condition, const std::vector<QVariant> &values = {}) {
        QSqlQuery q = exec(db, u"SELECT COUNT(*) FROM transactions WHERE "_s + condition, values);
        q.next();
        return q.value(0).toLongLong();
    };
    QVERIFY(count(u"type = 'sale'"_s) > 300);
    QVERIFY(count(u"type = 'purchase'"_s) > 10);
    QVERIFY(count(u"discount > 0"_s) > 10);
    QVERIFY(count(u"payment_status = 'partial' AND canceled_at IS NULL"_s) > 5);
    QVERIFY(count(u"payment_status = 'pending' AND canceled_at IS NULL"_s) > 5);
    QVERIFY(count(u"canceled_at IS NOT NULL"_s) > 2);
    // A sale dated over 175 days ago shows the seeded history reaches back about six months.
    QVERIFY(count(u"created_at < ?"_s,
                { sqlText(storedTime(QDateTime::currentDateTime().addDays(-175))) })
        > 0);
    QVERIFY(count(u"client_id IS NOT NULL"_s) > 50);
    QCOMPARE(loadProviders(db, 1).size(), std::size_t(2));
    QVERIFY(loadOperations(db, 1).size() > 50);
    // Balances that stay at zero or above show the seeded operations never drove a provider below
    // empty.
    for (const ProviderRecord &provider : loadProviders(db, 1))
        QVERIFY(provider.currentBalance >= 0);
}

QTEST_GUILESS_MAIN(TestServerCommandLine)
#include "tst_server_command_line.moc"
