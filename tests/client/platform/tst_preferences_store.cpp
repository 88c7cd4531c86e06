// The session store on disk (keychain left out: tests must not touch the user's credential
// store) and the session helpers every service reads it through.

#include "platform/preferences_store.h"
#include "services/base_service.h"
#include "support/await_task.h"
#include "support/memory_preferences_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Runs the empty-store check against both the disk-backed store and the in-memory test store, and
// runs the file checks only against the disk store, with files kept in a temporary folder.
class PreferencesStoreTest : public QObject
{
    Q_OBJECT

private:
    // Replaced in init before each test function, so each test starts with an empty folder and no
    // file written by an earlier test.
    std::unique_ptr<QTemporaryDir> m_folder;

    // Every store built from these options uses the same two files, so a store opened later reads
    // what an earlier one wrote; with the keychain off, the token is kept in the token file.
    SystemPreferencesStore::Options options() const
    {
        return {
            .settingsFile = m_folder->filePath(u"settings.ini"_s),
            .tokenFile = m_folder->filePath(u"data/session_token"_s),
            .keychainService = u"tamsel-test"_s,
            .useKeychain = false,
        };
    }

    // Any kind other than "system" gives the in-memory store, so a misspelt row name quietly tests
    // the memory store.
    std::unique_ptr<PreferencesStore> makeStore(const QString &kind) const
    {
        if (kind == u"system")
            return std::make_unique<SystemPreferencesStore>(options());
        return std::make_unique<MemoryPreferencesStore>();
    }

private Q_SLOTS:
    // Test mode sends QStandardPaths lookups to test locations instead of the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    void emptyStore_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("system") << u"system"_s;
        QTest::newRow("memory") << u"memory"_s;
    }

    // A store with nothing written gives an empty token and shop id 0 for both kinds.
    void emptyStore()
    {
        QFETCH(QString, kind);
        const auto store = makeStore(kind);

        QCOMPARE(awaitTask(getToken(*store)), QString());
        QCOMPARE(getShopId(*store), 0);
    }

    // The inner block destroys the first store before the second one is opened, so the values can
    // only come back from the files; the '|' and the accented letter show that the token text
    // comes back unchanged.
    void sessionSurvivesARestart()
    {
        {
            SystemPreferencesStore store(options());
            awaitTask(store.setToken(u"42|sécret"_s));
            store.setInteger(u"userId"_s, 12);
            store.setInteger(u"shopId"_s, 7);
        }
        SystemPreferencesStore store(options());

        QCOMPARE(awaitTask(getToken(store)), u"42|sécret"_s);
        QCOMPARE(store.integer(u"userId"_s), 12);
        QCOMPARE(getShopId(store), 7);
    }

    void tokenFileIsOwnerOnlyAndGoneAfterLogout()
    {
        // An older run left the file readable by everyone.
        QVERIFY(QDir().mkpath(m_folder->filePath(u"data"_s)));
        // The token file exists before the store is created and is then made readable by everyone,
        // so the permission check below shows that setToken tightens an existing file and does not
        // only create a new one.
        QFile old(options().tokenFile);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("ancien jeton");
        old.close();
        QVERIFY(old.setPermissions(old.permissions() | QFileDevice::ReadOther));
        SystemPreferencesStore store(options());

        awaitTask(store.setToken(u"nouveau"_s));

        QFile file(store.tokenFilePath());
        // ReadUser and WriteUser describe the current user and are masked out, so the only bits
        // allowed are owner read and write; any group or other bit makes the comparison fail.
        QCOMPARE(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), "nouveau"_ba);
        file.close();

        // logout must report success and delete the token file, and reading the token afterwards
        // gives an empty string, not an error.
        QVERIFY(awaitTask(logout(store)));
        QVERIFY(!QFile::exists(store.tokenFilePath()));
        QCOMPARE(awaitTask(getToken(store)), QString());
    }

    void logoutRemovesEveryKey()
    {
        {
            // These keys are written before the store opens, one of them inside a group, to check
            // that logout also clears keys the store never set itself.
            QSettings older(options().settingsFile, QSettings::IniFormat);
            older.setValue(u"theme"_s, u"sombre"_s);
            older.setValue(u"caisse/derniere"_s, 3);
        }
        SystemPreferencesStore store(options());
        store.setInteger(u"shopId"_s, 7);

        QVERIFY(awaitTask(logout(store)));

        QSettings after(options().settingsFile, QSettings::IniFormat);
        // No key may remain after logout, including "theme", which is not part of the session.
        QCOMPARE(after.allKeys(), QStringList());
        QCOMPARE(getShopId(store), 0);
    }

    void unreadableValuesRaise()
    {
        {
            QSettings older(options().settingsFile, QSettings::IniFormat);
            // Text stored where a number is expected, and a folder where the token file should be,
            // must both make reading throw PreferencesError instead of giving 0 or an empty token.
            older.setValue(u"shopId"_s, u"sept"_s);
        }
        // A folder where the token file should be cannot be read as one.
        QVERIFY(QDir().mkpath(options().tokenFile));
        SystemPreferencesStore store(options());

        QVERIFY_THROWS_EXCEPTION(PreferencesError, getShopId(store));
        QVERIFY_THROWS_EXCEPTION(PreferencesError, awaitTask(getToken(store)));
    }

    void logoutReportsAStoreThatCannotBeCleared()
    {
        MemoryPreferencesStore store;
        store.values.insert(u"token"_s, u"t"_s);
        // failClear makes the memory store's clear fail, and logout must then return false.
        store.failClear = true;

        QVERIFY(!awaitTask(logout(store)));
    }
};

QTEST_GUILESS_MAIN(PreferencesStoreTest)
#include "tst_preferences_store.moc"
