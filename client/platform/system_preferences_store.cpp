/*
 * Keeps the session token in the system credential store through QtKeychain, with a file in the
 * application data folder as a fallback, and keeps integer preferences in QSettings. Every
 * credential-store call goes through runJob, which stops waiting after keychainLimit. If the store
 * is silent or fails (other than a missing entry on read), keychainUsable becomes false, and later
 * token reads and writes in this run use the file alone. A successful store write removes the file
 * copy. clear wipes the settings, asks the store to delete the token whenever useKeychain is set,
 * removes the file, and throws if any part failed.
 */
#include "platform/preferences_store.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <qt6keychain/keychain.h>

namespace
{

// What a credential-store job answered; deleting it before the answer ignores the answer.
class JobOutcome : public QObject
{
    Q_OBJECT
public:
    // The finished handler sets done, so runJob can tell an answer that came during start() apart
    // from one that never came.
    bool done = false;
    QKeychain::Error error = QKeychain::NoError;
    QString text;
Q_SIGNALS:
    void finished();
};

struct JobResult {
    QKeychain::Error error;
    QString text;
};

// Starts job and waits for its answer at most limit; an empty result when the store stayed silent.
// The job deletes itself once it finishes, even after we stopped waiting.
QCoro::Task<std::optional<JobResult>> runJob(QKeychain::Job *job, std::chrono::milliseconds limit)
{
    JobOutcome outcome;
    // The connection's context is outcome, so the handler goes when outcome goes at the end of
    // runJob, and a late answer touches nothing.
    QObject::connect(job, &QKeychain::Job::finished, &outcome, [&outcome](QKeychain::Job *done) {
        outcome.done = true;
        outcome.error = done->error();
        // Only a read job carries text; write and delete jobs leave it empty.
        if (const auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(done))
            outcome.text = read->textData();
        Q_EMIT outcome.finished();
    });
    job->setAutoDelete(true);
    // The job may finish inside start(). In that case done skips the wait, which would otherwise
    // wait for a signal that was already sent.
    job->start();
    if (!outcome.done) {
        // Resumes on the signal or when the limit passes, whichever comes first; done tells the
        // two apart.
        co_await qCoro(&outcome, &JobOutcome::finished, limit);
        if (!outcome.done)
            co_return std::nullopt;
    }
    co_return JobResult { outcome.error, outcome.text };
}

// An explicit file gives an INI file; otherwise the per-user native store named after the
// application is used, with fixed names when the application sets none.
std::unique_ptr<QSettings> openSettings(const QString &file)
{
    if (!file.isEmpty())
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    QString organization = QCoreApplication::organizationName();
    QString application = QCoreApplication::applicationName();
    return std::make_unique<QSettings>(QSettings::UserScope,
        organization.isEmpty() ? QStringLiteral("Tamsel") : organization,
        application.isEmpty() ? QStringLiteral("Tamsel Pro") : application);
}

} // namespace

struct SystemPreferencesStore::Private {
    Options options;
    std::unique_ptr<QSettings> settings;
    // Starts from options.useKeychain and drops to false for the rest of the run once the store
    // fails.
    bool keychainUsable = true;

    void checkSettings() const
    {
        if (settings->status() != QSettings::NoError)
            throw PreferencesError("the preferences cannot be read");
    }

    QString readTokenFile() const
    {
        QFile file(options.tokenFile);
        // A missing file means there is no token, so an empty string is returned rather than an
        // error.
        if (!file.exists())
            return {};
        if (!file.open(QIODevice::ReadOnly))
            throw PreferencesError("the session file cannot be read");
        const QByteArray content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw PreferencesError("the session file cannot be read");
        return QString::fromUtf8(content);
    }

    void writeTokenFile(const QString &token) const
    {
        const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // The folder is created first, because the default path lies in an application data folder
        // that may not exist yet.
        if (!QDir().mkpath(QFileInfo(options.tokenFile).absolutePath()))
            throw PreferencesError("the session folder cannot be created");
        QFile file(options.tokenFile);
        // A file left by an older run may be readable by others: narrow it before writing.
        if (file.exists() && !file.setPermissions(ownerOnly))
            throw PreferencesError("the session file cannot be protected");
        // Truncate drops a longer earlier token; the owner-only permissions apply when open
        // creates the file.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly))
            throw PreferencesError("the session file cannot be written");
        const QByteArray content = token.toUtf8();
        // A short write or a failed flush throws, so a partly written token is never reported as
        // saved.
        if (file.write(content) != content.size() || !file.flush())
            throw PreferencesError("the session file cannot be written");
    }

    void removeTokenFile() const
    {
        QFile file(options.tokenFile);
        // A file that is not there counts as removed.
        if (file.exists() && !file.remove())
            throw PreferencesError("the session file cannot be removed");
    }
};

SystemPreferencesStore::SystemPreferencesStore()
    : SystemPreferencesStore(Options {})
{
}

SystemPreferencesStore::SystemPreferencesStore(Options options)
    : d(std::make_unique<Private>())
{
    // Empty options get defaults: a session_token file in the writable application data folder,
    // and the application name as the store's service.
    if (options.tokenFile.isEmpty()) {
        options.tokenFile
            = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/session_token";
    }
    if (options.keychainService.isEmpty()) {
        const QString application = QCoreApplication::applicationName();
        options.keychainService
            = application.isEmpty() ? QStringLiteral("Tamsel Pro") : application;
    }
    // The options are completed before they are moved in, so tokenFilePath gives the resolved
    // path.
    d->settings = openSettings(options.settingsFile);
    d->keychainUsable = options.useKeychain;
    d->options = std::move(options);
}

SystemPreferencesStore::~SystemPreferencesStore() = default;

QString SystemPreferencesStore::tokenFilePath() const
{
    return d->options.tokenFile;
}

QCoro::Task<QString> SystemPreferencesStore::token()
{
    if (d->keychainUsable) {
        auto *job = new QKeychain::ReadPasswordJob(d->options.keychainService, this);
        job->setKey(QString::fromUtf8(PreferenceKeys::token));
        const auto result = co_await runJob(job, d->options.keychainLimit);
        // If the store answered EntryNotFound, it stays usable and the file is read. If it timed
        // out (no result) or gave any other error, it is disabled for this run.
        if (result && result->error == QKeychain::NoError)
            co_return result->text;
        // Not found: the token may still be in the file from a run without credential store.
        if (!result || result->error != QKeychain::EntryNotFound)
            d->keychainUsable = false;
    }
    // Reached when the store is disabled or had no entry; gives an empty string when there is no
    // file either.
    co_return d->readTokenFile();
}

QCoro::Task<> SystemPreferencesStore::setToken(QString token)
{
    if (d->keychainUsable) {
        auto *job = new QKeychain::WritePasswordJob(d->options.keychainService, this);
        job->setKey(QString::fromUtf8(PreferenceKeys::token));
        job->setTextData(token);
        const auto result = co_await runJob(job, d->options.keychainLimit);
        if (result && result->error == QKeychain::NoError) {
            // The credential store holds it now; no copy stays in a file.
            d->removeTokenFile();
            co_return;
        }
        // A timeout or any error writes the file instead and disables the store, so later reads
        // look in the same place.
        d->keychainUsable = false;
    }
    d->writeTokenFile(token);
}

std::optional<qint64> SystemPreferencesStore::integer(const QString &key)
{
    d->checkSettings();
    // An invalid QVariant means the key was never set.
    const QVariant value = d->settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    // A stored "42" gives 42; "abc" fails the conversion and throws rather than reading as 0.
    const qint64 number = value.toLongLong(&ok);
    if (!ok)
        throw PreferencesError("a stored value is not an integer");
    return number;
}

void SystemPreferencesStore::setInteger(const QString &key, qint64 value)
{
    // sync writes at once, and the status check after it turns a failed write into a
    // PreferencesError.
    d->settings->setValue(key, value);
    d->settings->sync();
    d->checkSettings();
}

QCoro::Task<> SystemPreferencesStore::clear()
{
    d->settings->clear();
    d->settings->sync();
    // complete collects the failures, so all three parts are attempted before a single error is
    // thrown.
    bool complete = d->settings->status() == QSettings::NoError;

    // Asked even when it failed earlier in this run: a token may remain there from a former run.
    if (d->options.useKeychain) {
        auto *job = new QKeychain::DeletePasswordJob(d->options.keychainService, this);
        job->setKey(QString::fromUtf8(PreferenceKeys::token));
        const auto result = co_await runJob(job, d->options.keychainLimit);
        // Only a store that answered and refused can still hold the token; one that is missing
        // (no backend, no session bus: "other error" on Linux) holds nothing of ours.
        const bool refused = !result || result->error == QKeychain::CouldNotDeleteEntry
            || result->error == QKeychain::AccessDenied
            || result->error == QKeychain::AccessDeniedByUser;
        complete = complete && !refused;
    }
    // The file is removed even after the store refused, so its copy never outlives a clear.
    try {
        d->removeTokenFile();
    } catch (const PreferencesError &) {
        complete = false;
    }
    if (!complete)
        throw PreferencesError("the session could not be cleared completely");
}

#include "system_preferences_store.moc"
