#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

// The session kept on this machine between runs: the access token, the signed-in user's id and the
// shop's id. Nothing else of the application is stored here.
//
// Every read may throw PreferencesError when the store cannot be read; callers turn that into the
// connection error text rather than letting it end the program.

namespace PreferenceKeys
{
inline constexpr auto token = "token";
inline constexpr auto userId = "userId";
inline constexpr auto shopId = "shopId";
} // namespace PreferenceKeys

// The store could not be read or written.
class PreferencesError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;

    // The stored access token, or the empty text when none is stored.
    virtual QCoro::Task<QString> token() = 0;
    virtual QCoro::Task<> setToken(QString token) = 0;

    // An integer value ("userId", "shopId"); empty when nothing is stored under the key.
    virtual std::optional<qint64> integer(const QString &key) = 0;
    virtual void setInteger(const QString &key, qint64 value) = 0;

    // Removes every key of the store, including keys other versions of the application wrote,
    // and the token wherever it is kept. Throws PreferencesError when something could not be
    // removed.
    virtual QCoro::Task<> clear() = 0;
};

// The real store. "userId", "shopId" (and whatever else an older version wrote) live in QSettings;
// the token is a secret and goes to the system's credential store through QtKeychain. When no
// credential store answers (a Linux machine without a secret service, for example) the token is
// kept in a file only the user can read, in the application's data directory. A credential store
// that failed once is not asked again during this run, so a missing one costs the start-up a single
// short wait.
class SystemPreferencesStore : public QObject, public PreferencesStore
{
    Q_OBJECT
public:
    struct Options {
        QString settingsFile; // empty: the application's default QSettings
        QString tokenFile; // empty: "session_token" in the app data directory
        QString keychainService; // empty: the application name
        bool useKeychain = true;
        std::chrono::milliseconds keychainLimit {
            1500
        }; // beyond this the keychain counts as absent
    };

    SystemPreferencesStore();
    explicit SystemPreferencesStore(Options options);
    ~SystemPreferencesStore() override;

    QCoro::Task<QString> token() override;
    QCoro::Task<> setToken(QString token) override;
    std::optional<qint64> integer(const QString &key) override;
    void setInteger(const QString &key, qint64 value) override;
    QCoro::Task<> clear() override;

    // Where the token goes when the credential store is missing (for the tests and diagnostics).
    QString tokenFilePath() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
