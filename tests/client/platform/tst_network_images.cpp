// The picture cache: one request however often a picture is asked, the disk copy serving a new
// cache object (and a broken copy fetched again), failures reported once and retried on demand,
// and the scaled copies the grids paint.

#include "platform/network_images.h"
#include "support/fake_server.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Status = NetworkImages::Status;

namespace
{

// The same path is scripted on the fake server and built into url(), so the two stay in step.
const QString picturePath = u"/storage/products/a.png"_s;

// Encodes a single-colour image as PNG bytes in memory, so the fake server can serve real picture
// data.
QByteArray pngOf(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The default 40×20 picture is twice as wide as it is tall, and the scaling rows rely on that
// ratio.
ScriptedAnswer picture(const QSize &size = QSize(40, 20))
{
    return { 200, pngOf(size, Qt::red), "image/png" };
}

} // namespace

class TestNetworkImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fresh server, directory and manager for every row, so disk copies and request counts never
    // carry over between rows.
    void init()
    {
        m_server = std::make_unique<FakeServer>();
        m_directory = std::make_unique<QTemporaryDir>();
        m_network = std::make_unique<QNetworkAccessManager>();
    }
    // The manager is destroyed before the server it talks to, and the directory with its disk
    // copies goes last.
    void cleanup()
    {
        m_network.reset();
        m_server.reset();
        m_directory.reset();
    }

    // Two asks before any reply must share one request and produce one pictureChanged carrying the
    // address. The picture must then be ready at full size.
    void oneRequestForSeveralAsks()
    {
        m_server->answer("GET", picturePath, picture());
        NetworkImages images(*m_network, m_directory->path());
        QSignalSpy changed(&images, &NetworkImages::pictureChanged);

        QCOMPARE(images.image(url()).status, Status::loading);
        QCOMPARE(images.image(url()).status, Status::loading);
        QVERIFY(changed.wait());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), url());

        const NetworkImages::Picture ready = images.image(url());
        QCOMPARE(ready.status, Status::ready);
        QCOMPARE(ready.image.size(), QSize(40, 20));
        QCOMPARE(ready.image.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(requestCount(), 1);
    }

    // Row one: a good copy on disk means the second cache sends no request. Row two: a damaged
    // copy must be fetched once more.
    void diskCopyServesANewCache_data()
    {
        QTest::addColumn<bool>("brokenCopy");
        QTest::addColumn<int>("requestsOfSecondCache");

        QTest::newRow("copy read without the network") << false << 0;
        QTest::newRow("broken copy fetched again") << true << 1;
    }
    void diskCopyServesANewCache()
    {
        QFETCH(bool, brokenCopy);
        QFETCH(int, requestsOfSecondCache);
        m_server->answer("GET", picturePath, picture());
        QString stored;
        {
            NetworkImages first(*m_network, m_directory->path());
            QSignalSpy changed(&first, &NetworkImages::pictureChanged);
            first.image(url());
            QVERIFY(changed.wait());
            stored = first.diskPath(url());
        }
        // Named after a hash of the address, never after the server's own file name.
        QVERIFY(QFile::exists(stored));
        QVERIFY(!stored.contains(u"a.png"_s));
        QVERIFY(stored.startsWith(m_directory->path()));
        // Replaces the stored copy with bytes that do not decode as an image.
        if (brokenCopy) {
            QFile file(stored);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a picture");
        }

        // A separate manager, so the second cache shares nothing with the first except the
        // directory.
        QNetworkAccessManager otherNetwork;
        NetworkImages second(otherNetwork, m_directory->path());
        QSignalSpy changed(&second, &NetworkImages::pictureChanged);
        QCOMPARE(second.image(url()).status, Status::loading);
        QVERIFY(changed.wait());
        QCOMPARE(second.image(url()).status, Status::ready);
        QCOMPARE(second.image(url()).image.size(), QSize(40, 20));
        QCOMPARE(requestCount(), 1 + requestsOfSecondCache);
        // After the second cache runs, the file on disk decodes again, whether it was read as is
        // or rewritten after the new fetch.
        QVERIFY(!QImage(stored).isNull());
    }

    // Each row is a way to fail. A 404 and a 201 count as failures even with a valid PNG body, as
    // does a 200 whose body is not a picture, or a port that refuses connections.
    void failedPictureReportedOnce_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("not found") << true << 404 << pngOf(QSize(4, 4), Qt::red);
        QTest::newRow("not a picture") << true << 200 << QByteArray("<html>oops</html>");
        QTest::newRow("created, not 200") << true << 201 << pngOf(QSize(4, 4), Qt::red);
        QTest::newRow("server unreachable") << false << 200 << pngOf(QSize(4, 4), Qt::red);
    }
    void failedPictureReportedOnce()
    {
        QFETCH(bool, reachable);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_server->answer("GET", picturePath, { status, body, "image/png" });
        // The closed port means the request never reaches the fake server, which is why its
        // request count stays 0.
        const QString address = reachable
            ? url()
            : u"http://127.0.0.1:%1%2"_s.arg(FakeServer::closedPort()).arg(picturePath);
        NetworkImages images(*m_network, m_directory->path());
        QSignalSpy changed(&images, &NetworkImages::pictureChanged);

        QCOMPARE(images.image(address).status, Status::loading);
        QVERIFY(changed.wait());
        QCOMPARE(images.image(address).status, Status::failed);
        QVERIFY(images.image(address).image.isNull());
        // Remembered: the repaints that follow send nothing more.
        QCOMPARE(images.image(address).status, Status::failed);
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(requestCount(), reachable ? 1 : 0);
        // A failure leaves no file in the cache directory.
        QVERIFY(QDir(m_directory->path()).isEmpty());
    }

    // An empty or relative address fails at once, without sending any request.
    void addressThatCannotBeFetched_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("relative path") << picturePath;
    }
    void addressThatCannotBeFetched()
    {
        QFETCH(QString, address);
        NetworkImages images(*m_network, m_directory->path());
        QCOMPARE(images.image(address).status, Status::failed);
        QCOMPARE(requestCount(), 0);
    }

    // A remembered failure stays failed until forgetFailures is called. The next ask after that
    // sends a new request, which here gets the picture scripted in the meantime.
    void forgottenFailureIsFetchedAgain()
    {
        m_server->answer("GET", picturePath, { 404, "{}", "application/json" });
        NetworkImages images(*m_network, m_directory->path());
        QSignalSpy changed(&images, &NetworkImages::pictureChanged);
        images.image(url());
        QVERIFY(changed.wait());
        QCOMPARE(images.image(url()).status, Status::failed);

        m_server->answer("GET", picturePath, picture());
        images.forgetFailures();
        QCOMPARE(images.image(url()).status, Status::loading);
        QVERIFY(changed.wait());
        QCOMPARE(images.image(url()).status, Status::ready);
        QCOMPARE(requestCount(), 2);
    }

    // Scaling keeps the 2:1 ratio. 40×20 in a 10×10 box scales by 10/40 to 10×5. In 20×100 the
    // width limits the scale to 0.5, giving 20×10. A box larger than the picture leaves it at
    // 40×20.
    void scaledToFit_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("expected");

        QTest::newRow("wide picture in a small square") << QSize(10, 10) << QSize(10, 5);
        QTest::newRow("tall box") << QSize(20, 100) << QSize(20, 10);
        QTest::newRow("never enlarged") << QSize(100, 100) << QSize(40, 20);
    }
    void scaledToFit()
    {
        QFETCH(QSize, box);
        QFETCH(QSize, expected);
        m_server->answer("GET", picturePath, picture());
        NetworkImages images(*m_network, m_directory->path());
        QSignalSpy changed(&images, &NetworkImages::pictureChanged);
        QCOMPARE(images.image(url(), box).status, Status::loading);
        QVERIFY(changed.wait());
        const NetworkImages::Picture scaled = images.image(url(), box);
        QCOMPARE(scaled.status, Status::ready);
        QCOMPARE(scaled.image.size(), expected);
        // Asking for a scaled copy leaves the full-size picture unchanged.
        QCOMPARE(images.image(url()).image.size(), QSize(40, 20));
    }

    // A picture of 2·side by side is decoded so its longest side equals largestSide, keeping the
    // ratio: side by side/2.
    void largePictureDecodedSmaller()
    {
        const int side = NetworkImages::largestSide;
        m_server->answer("GET", picturePath, picture(QSize(2 * side, side)));
        NetworkImages images(*m_network, m_directory->path());
        QSignalSpy changed(&images, &NetworkImages::pictureChanged);
        images.image(url());
        QVERIFY(changed.wait());
        QCOMPARE(images.image(url()).image.size(), QSize(side, side / 2));
    }

private:
    QString url() const { return m_server->baseUrl() + picturePath; }
    // Counts every request the fake server has received since this row's init.
    int requestCount() const { return int(m_server->requests().size()); }

    std::unique_ptr<FakeServer> m_server;
    std::unique_ptr<QTemporaryDir> m_directory;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

QTEST_GUILESS_MAIN(TestNetworkImages)
#include "tst_network_images.moc"
