// The settings' environment overrides and the addresses built from the base address.

#include "core/app_settings.h"

#include <QTest>

using namespace Qt::StringLiterals;

class AppSettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls cleanup after every row. Unsetting the variables keeps one row's environment
    // out of the next row and out of later tests.
    void cleanup()
    {
        for (const char *name : { "TAMSEL_BASE_URL", "TAMSEL_PROBE_HOST", "TAMSEL_SUPPORT_PHONE" })
            qunsetenv(name);
    }

    // A blank value counts as unset. Trailing slashes are removed, so "//" at the end leaves none.
    void environmentOverrides_data()
    {
        QTest::addColumn<QByteArray>("baseUrl"); // environment value, empty: unset
        QTest::addColumn<QString>("expected");
        QTest::newRow("unset keeps the default") << QByteArray() << AppSettings::defaults().baseUrl;
        QTest::newRow("blank keeps the default") << "  "_ba << AppSettings::defaults().baseUrl;
        QTest::newRow("set") << "https://boutique.example"_ba << u"https://boutique.example"_s;
        QTest::newRow("trailing slashes dropped")
            << "https://boutique.example//"_ba << u"https://boutique.example"_s;
    }

    void environmentOverrides()
    {
        QFETCH(QByteArray, baseUrl);
        QFETCH(QString, expected);
        // An empty column means the variable stays unset; cleanup has already cleared it from any
        // earlier row.
        if (!baseUrl.isEmpty())
            qputenv("TAMSEL_BASE_URL", baseUrl);
        qputenv("TAMSEL_PROBE_HOST", "probe.example");

        const AppSettings settings = AppSettings::fromEnvironment();

        QCOMPARE(settings.baseUrl, expected);
        QCOMPARE(settings.probeHost, u"probe.example"_s);
        // The support-phone variable is never set here, so its default must survive.
        QCOMPARE(settings.supportPhone, AppSettings::defaults().supportPhone);
    }

    void urlFor_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute") << u"/boutique/chez-awa"_s
                                  << u"https://s.example/boutique/chez-awa"_s;
        QTest::newRow("relative") << u"storage/logo.png"_s
                                  << u"https://s.example/storage/logo.png"_s;
    }

    // The base address and the path are joined with exactly one slash, whether or not the path
    // begins with one.
    void urlFor()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        AppSettings settings;
        settings.baseUrl = u"https://s.example"_s;
        QCOMPARE(settings.urlFor(path), expected);
    }
};

QTEST_GUILESS_MAIN(AppSettingsTest)
#include "tst_app_settings.moc"
