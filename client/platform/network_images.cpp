#include "platform/network_images.h"

#include "core/app_settings.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{

// Runs on a worker thread. A null image means the bytes are not a picture Qt can read.
QImage decodePicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const int side = NetworkImages::largestSide;
    if (size.isValid() && (size.width() > side || size.height() > side))
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // The two formats the painter draws without converting at each paint.
    image.convertTo(
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

qsizetype costOf(const QImage &image)
{
    return qsizetype(std::max<qint64>(1, image.sizeInBytes()));
}

// The memory must hold at least one picture of the largest size, or a decoded picture would be
// dropped at once and asked for again at each repaint.
qint64 memoryFor(qint64 wanted)
{
    const qint64 largest = qint64(NetworkImages::largestSide) * NetworkImages::largestSide * 4;
    return std::max(wanted, largest);
}

bool isFetchable(const QUrl &url)
{
    return url.isValid() && !url.isRelative() && !url.host().isEmpty();
}

} // namespace

NetworkImages::NetworkImages(
    QNetworkAccessManager &network, QString cacheDirectory, qint64 memoryBytes, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_directory(std::move(cacheDirectory))
    , m_memory(qsizetype(memoryFor(memoryBytes)))
    , m_scaled(qsizetype(memoryFor(memoryBytes) / 4))
    , m_decoders(new QThreadPool(this))
{
    m_decoders->setMaxThreadCount(2);
    if (!m_directory.isEmpty())
        QDir().mkpath(m_directory);
}

NetworkImages::~NetworkImages()
{
    // Workers post their outcome to this object: none may still run once it is gone.
    m_decoders->clear();
    m_decoders->waitForDone();
    const auto replies = m_replies;
    for (QNetworkReply *reply : replies) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

QString NetworkImages::defaultCacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/images"_s;
}

QString NetworkImages::pictureUrl(const AppSettings &settings, const QString &path)
{
    return settings.urlFor(path);
}

QString NetworkImages::diskPath(const QString &url) const
{
    if (m_directory.isEmpty())
        return {};
    const QByteArray hash = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256);
    return m_directory + u'/' + QString::fromLatin1(hash.toHex()) + u".img"_s;
}

NetworkImages::Picture NetworkImages::image(const QString &url)
{
    if (const QImage *kept = m_memory.object(url))
        return { Status::ready, *kept };
    if (m_failed.contains(url))
        return { Status::failed, {} };
    if (m_pending.contains(url))
        return { Status::loading, {} };
    if (!isFetchable(QUrl(url))) {
        m_failed.insert(url);
        return { Status::failed, {} };
    }
    m_pending.insert(url);
    if (m_directory.isEmpty())
        startFetch(url);
    else
        readFromDisk(url);
    return { Status::loading, {} };
}

NetworkImages::Picture NetworkImages::image(const QString &url, const QSize &fitInside)
{
    if (fitInside.isEmpty())
        return image(url);
    // The scaled copy is looked up first: a grid keeps showing its pictures even after the full
    // ones have made room for others.
    const QString key = QString::number(fitInside.width()) + u'x'
        + QString::number(fitInside.height()) + u'|' + url;
    if (const QImage *kept = m_scaled.object(key))
        return { Status::ready, *kept };
    Picture picture = image(url);
    if (picture.status != Status::ready)
        return picture;
    const QSize full = picture.image.size();
    if (full.width() > fitInside.width() || full.height() > fitInside.height()) {
        picture.image
            = picture.image.scaled(fitInside, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    m_scaled.insert(key, new QImage(picture.image), costOf(picture.image));
    return picture;
}

void NetworkImages::forgetFailures()
{
    m_failed.clear();
}

void NetworkImages::readFromDisk(const QString &url)
{
    const QString path = diskPath(url);
    m_decoders->start([this, url, path] {
        QFile file(path);
        QImage image;
        if (file.open(QIODevice::ReadOnly)) {
            image = decodePicture(file.readAll());
            file.close();
            // A file that no longer reads as a picture is dropped and fetched again.
            if (image.isNull())
                file.remove();
        }
        QMetaObject::invokeMethod(
            this,
            [this, url, image] {
                if (image.isNull())
                    onDiskMiss(url);
                else
                    onDecoded(url, image);
            },
            Qt::QueuedConnection);
    });
}

void NetworkImages::onDiskMiss(const QString &url)
{
    if (m_pending.contains(url))
        startFetch(url);
}

void NetworkImages::startFetch(const QString &url)
{
    QNetworkRequest request { QUrl(url) };
    request.setAttribute(
        QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = m_network.get(request);
    m_replies.insert(url, reply);
    connect(
        reply, &QNetworkReply::finished, this, [this, reply, url] { onReplyFinished(reply, url); });
}

void NetworkImages::onReplyFinished(QNetworkReply *reply, const QString &url)
{
    m_replies.remove(url);
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool isHttp = reply->url().scheme().startsWith(u"http"_s);
    if (reply->error() != QNetworkReply::NoError || (isHttp && status != 200)) {
        fail(url);
        return;
    }
    decodeDownload(url, reply->readAll());
}

void NetworkImages::decodeDownload(const QString &url, const QByteArray &bytes)
{
    const QString path = diskPath(url);
    m_decoders->start([this, url, path, bytes] {
        const QImage image = decodePicture(bytes);
        // Only a file that reads as a picture is kept: a broken download is fetched again at
        // the next start rather than shown broken for ever.
        if (!image.isNull() && !path.isEmpty()) {
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
                file.commit();
        }
        QMetaObject::invokeMethod(
            this,
            [this, url, image] {
                if (image.isNull())
                    fail(url);
                else
                    onDecoded(url, image);
            },
            Qt::QueuedConnection);
    });
}

void NetworkImages::onDecoded(const QString &url, const QImage &image)
{
    m_pending.remove(url);
    m_memory.insert(url, new QImage(image), costOf(image));
    Q_EMIT pictureChanged(url);
}

void NetworkImages::fail(const QString &url)
{
    m_pending.remove(url);
    m_failed.insert(url);
    Q_EMIT pictureChanged(url);
}
