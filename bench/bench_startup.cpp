// Start-up of the client: time from process start to the first painted frame of the splash
// screen, and resident memory once the client is idle. Run with bench/run_startup.sh (under
// Xvfb) on the release build.
//
// The driver starts itself again as a child with --child, once per run, and reads back one line:
// the monotonic clock at the splash's first paint and the resident memory after idling. The
// clock is shared by both processes, so the difference is the whole start, loader included.

#include "views/app_start.h"
#include "views/splash_screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

qint64 monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// VmRSS of /proc/self/status, in kB.
qint64 residentKilobytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

class FirstPaintProbe : public QObject
{
public:
    qint64 firstPaint = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (firstPaint == 0 && event->type() == QEvent::Paint
            && qobject_cast<SplashScreen *>(watched) != nullptr)
            firstPaint = monotonicNanoseconds();
        return false;
    }
};

int runChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstPaintProbe probe;
    app.installEventFilter(&probe);
    AppStart::prepare(app);
    AppStart start;
    start.window().show();
    // Idle long enough for the network check and the move to the next screen to settle.
    QTimer::singleShot(std::chrono::seconds(8), &app, [&] {
        std::printf("%lld %lld\n", static_cast<long long>(probe.firstPaint),
                    static_cast<long long>(residentKilobytes()));
        std::fflush(stdout);
        app.quit();
    });
    return QApplication::exec();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);

    QCoreApplication driver(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    std::vector<double> firstFrameMs;
    std::vector<double> residentMb;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const qint64 started = monotonicNanoseconds();
        child.start(QCoreApplication::applicationFilePath(), { u"--child"_s });
        if (!child.waitForFinished(60000)) {
            std::fprintf(stderr, "run %d did not finish\n", run);
            return 1;
        }
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 2 || fields[0].toLongLong() == 0) {
            std::fprintf(stderr, "run %d: the splash screen was never painted\n", run);
            return 1;
        }
        firstFrameMs.push_back(double(fields[0].toLongLong() - started) / 1e6);
        residentMb.push_back(double(fields[1].toLongLong()) / 1024.0);
        std::printf("run %d: first frame %.1f ms, resident %.1f MB\n", run + 1, firstFrameMs.back(),
                    residentMb.back());
    }
    std::printf("median over %d runs: first frame %.1f ms (target < 250), resident %.1f MB "
                "(target < 60)\n",
                runs, median(firstFrameMs), median(residentMb));
    return 0;
}
