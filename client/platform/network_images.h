#pragma once

// The pictures the screens show from the server (product pictures, the shop's logo). Each address
// is fetched once: the decoded picture is kept in memory (bounded by bytes, the least recently
// used goes first) and the downloaded file on disk, under a name made from a hash of the address,
// so a later start shows it without the network (the server gives every uploaded picture a new
// name, so a kept copy does not go stale). Files are decoded on a worker thread, never on the UI
// thread.
//
// Views ask image(url) while they paint: ready with the picture, loading (a fetch or a decode is
// under way) or failed (an error sign is shown). The first ask starts the work; asks that come
// while it runs start nothing more. When the outcome is known, pictureChanged(url) tells the
// views to repaint whatever shows that address. A failure is remembered for the session, so a
// broken picture is not asked again at every repaint; forgetFailures() lets a refresh try again.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

class AppSettings;
class QNetworkAccessManager;
class QNetworkReply;
class QThreadPool;

class NetworkImages : public QObject
{
    Q_OBJECT
public:
    enum class Status { loading, ready, failed };

    struct Picture {
        Status status = Status::loading;
        QImage image; // only set when ready
    };

    // Memory kept for decoded pictures by default: enough for a few screens of a large grid.
    static constexpr qint64 defaultMemoryBytes = 64LL * 1024 * 1024;
    // Larger pictures are decoded at this size (longest side, pixels): nothing shows them bigger.
    static constexpr int largestSide = 1600;

    // cacheDirectory holds the downloaded files (created when missing); an empty text keeps
    // nothing on disk.
    NetworkImages(QNetworkAccessManager &network, QString cacheDirectory,
        qint64 memoryBytes = defaultMemoryBytes, QObject *parent = nullptr);
    ~NetworkImages() override;

    NetworkImages(const NetworkImages &) = delete;
    NetworkImages &operator=(const NetworkImages &) = delete;

    // Where the application keeps its pictures: the user's cache location, folder "images".
    static QString defaultCacheDirectory();

    // The address of a picture path the server returned ("/storage/products/a.png"), under the
    // server's base address.
    static QString pictureUrl(const AppSettings &settings, const QString &path);

    // The picture of url in its current state; starts fetching it when it is neither known nor
    // under way. An empty or invalid address is failed at once.
    Picture image(const QString &url);

    // The same, scaled to fit inside fitInside (device pixels; kept in proportion, never
    // enlarged). Scaled copies are kept too, so a grid that repaints does not scale again.
    Picture image(const QString &url, const QSize &fitInside);

    // Lets the failed addresses be fetched again at their next ask.
    void forgetFailures();

    // The file that holds (or would hold) url's download: cacheDirectory/<hash>.img.
    QString diskPath(const QString &url) const;

    QString cacheDirectory() const { return m_directory; }

Q_SIGNALS:
    // url is now ready or failed.
    void pictureChanged(const QString &url);

private:
    void readFromDisk(const QString &url);
    void startFetch(const QString &url);
    void onReplyFinished(QNetworkReply *reply, const QString &url);
    void decodeDownload(const QString &url, const QByteArray &bytes);
    void onDecoded(const QString &url, const QImage &image);
    void onDiskMiss(const QString &url);
    void fail(const QString &url);

    QNetworkAccessManager &m_network;
    QString m_directory;
    QCache<QString, QImage> m_memory; // cost in bytes
    QCache<QString, QImage> m_scaled; // "<size>|<url>", cost in bytes
    QSet<QString> m_pending; // fetching or decoding
    QSet<QString> m_failed;
    QHash<QString, QNetworkReply *> m_replies;
    QThreadPool *m_decoders;
};
