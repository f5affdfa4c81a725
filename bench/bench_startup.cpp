// Start-up time of the real program against a bare Qt window with one label, both started
// as fresh processes several times in the same run, up to their first painted frame.
#include "BenchCommon.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// The baseline child: a bare window with one label; prints a line when it first paints.
class PaintReporter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            std::fprintf(stderr, "main window painted\n");
            std::fflush(stderr);
        }
        return false;
    }
};

int runBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Loading..."));
    PaintReporter reporter;
    label.installEventFilter(&reporter);
    label.resize(800, 600);
    label.show();
    return app.exec();
}

// Milliseconds from process start to the "main window painted" line, or -1.
double timeToFirstPaint(const QString &program, const QStringList &args)
{
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("duvuved.startup.info=true"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // The line comes on the error channel: waiting for the output channel instead would wake
    // only at the end of each 50 ms wait, and every time would be rounded up to one.
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    QByteArray seen;
    double result = -1;
    while (timer.elapsed() < 20000) {
        process.waitForReadyRead(50);
        seen += process.readAllStandardError();
        if (seen.contains("main window painted")) {
            result = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
        if (process.state() == QProcess::NotRunning)
            break;
    }
    process.kill();
    process.waitForFinished(5000);
    return result;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0)
        return runBare(argc, argv);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString program =
        QFileInfo(self).dir().absoluteFilePath(QStringLiteral("../src/duvuved"));
    if (!QFileInfo::exists(program)) {
        std::fprintf(stderr, "program not found at %s\n", qPrintable(program));
        return 1;
    }

    const int runs = 7;
    std::vector<double> real, bare;
    for (int i = 0; i < runs; ++i) {
        // Interleaved, so a busy moment of the machine weighs on both alike.
        bare.push_back(timeToFirstPaint(self, {QStringLiteral("--bare")}));
        real.push_back(timeToFirstPaint(program, {}));
    }
    for (double t : real)
        if (t < 0) {
            std::fprintf(stderr, "the program never painted its main window\n");
            return 1;
        }
    const double realMs = median(real), bareMs = median(bare);
    std::printf("bare Qt window, first paint (median of %d)      %10.1f ms\n", runs, bareMs);
    std::printf("duvuved main window, first paint (median of %d) %10.1f ms\n", runs, realMs);
    duvuved::bench::report("start-up ratio (program / bare window)", realMs / bareMs, "x", 1.5);
    return 0;
}
