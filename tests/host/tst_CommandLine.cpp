/*
 * Checks how the program's arguments become an action, a photo path and an output text, and that a
 * photo named at start opens only once the host window has started. The parse cases resolve
 * against a fixed folder, so each relative name maps to one known path. The window cases write a
 * real file into a temporary folder, ask the window to open it when started, then wait for the
 * started signal before reading the shared state. Settings are cleared before and after each case,
 * so a value stored by one case cannot change the next.
 */
#include "TestRegistry.h"

#include "app/AppState.h"
#include "base/WorkflowProvider.h"
#include "canvas/ImageProvider.h"
#include "host/CommandLine.h"
#include "host/HostWindow.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace duvuved;

// Lets the action enum be a QTest data column, so QFETCH can read it and QCOMPARE can compare it.
Q_DECLARE_METATYPE(duvuved::CommandLine::Action)

class CommandLineTest : public QObject
{
    Q_OBJECT
private slots:
    // Clearing on both sides keeps each case free of settings left by an earlier case or an
    // earlier run.
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    // Each row gives the arguments, the expected action, the absolute photo path (empty when
    // none), and a fragment the output must contain; an empty fragment means the output itself
    // must be empty.
    void parse_data()
    {
        using A = CommandLine::Action;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<A>("action");
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QString>("output");
        const QString p = QStringLiteral("duvuved");
        QTest::newRow("nothing") << QStringList{p} << A::Run << ""
                                 << "";
        // Relative names resolve against the folder given to parse: "P12.jpg" becomes
        // "/data/photos/P12.jpg", and "../2025/P12.JPG" climbs one level to "/data/2025/P12.JPG"
        // with its case kept.
        QTest::newRow("relative photo")
            << QStringList{p, "P12.jpg"} << A::Run << "/data/photos/P12.jpg"
            << "";
        QTest::newRow("photo in a sibling folder")
            << QStringList{p, "../2025/P12.JPG"} << A::Run << "/data/2025/P12.JPG"
            << "";
        QTest::newRow("absolute photo")
            << QStringList{p, "/media/card/DSC 01.jpg"} << A::Run << "/media/card/DSC 01.jpg"
            << "";
        // The URL's percent-encoding is decoded and the scheme dropped, giving the plain file path
        // shown.
        QTest::newRow("file URL from a file manager")
            << QStringList{p, "file:///tmp/st%C3%A9 1.png"} << A::Run << "/tmp/sté 1.png"
            << "";
        // "--" ends option parsing, so "-P12.jpg" is taken as a photo name and not as an unknown
        // option.
        QTest::newRow("name starting with a dash")
            << QStringList{p, "--", "-P12.jpg"} << A::Run << "/data/photos/-P12.jpg"
            << "";
        QTest::newRow("two photos") << QStringList{p, "a.jpg", "b.jpg"} << A::Fail << ""
                                    << "one photograph at most";
        QTest::newRow("empty name") << QStringList{p, ""} << A::Fail << ""
                                    << "empty";
        QTest::newRow("unknown option") << QStringList{p, "--bogus"} << A::Fail << ""
                                        << "bogus";
        QTest::newRow("help") << QStringList{p, "--help"} << A::ShowHelp << ""
                              << "[PHOTO]";
        // Help wins even when a photo is also given, and its text mentions the [PHOTO] argument.
        QTest::newRow("help, short") << QStringList{p, "-h", "x.jpg"} << A::ShowHelp << ""
                                     << "[PHOTO]";
        // Adjacent string literals join, so the expected text is the program name, a space, then
        // the build's version macro.
        QTest::newRow("version") << QStringList{p, "--version"} << A::ShowVersion << ""
                                 << "duvuved " DUVUVED_VERSION;
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(QString, photo);
        QFETCH(QString, output);
        // The second argument is the folder that relative names are resolved against.
        const CommandLine command = CommandLine::parse(arguments, QStringLiteral("/data/photos"));
        QCOMPARE(command.action, action);
        QCOMPARE(command.photo, photo);
        // Every string contains the empty fragment, so the next line is what forces an empty
        // output when the row expects none.
        QVERIFY2(command.output.contains(output), qPrintable(command.output));
        QCOMPARE(command.output.isEmpty(), output.isEmpty());
    }

    void photoOpensOnceTheWindowIsUp()
    {
        QTemporaryDir dir;
        QImage photo(600, 400, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        const QString path = dir.filePath(QStringLiteral("P12.png"));
        QVERIFY(photo.save(path));

        HostWindow window;
        window.openImageWhenStarted(path);
        // The spy is in place before show(), so it is already listening when start-up runs.
        QSignalSpy started(&window, &HostWindow::started);
        window.show();
        QVERIFY(started.wait(5000));
        // The image may finish loading after started is emitted, so the check polls until it
        // appears.
        QTRY_VERIFY(window.state()->image().hasImage());
        QCOMPARE(window.state()->image().imageInfo()->filename, QStringLiteral("P12.png"));
        QCOMPARE(window.state()->image().imageInfo()->naturalWidth, 600);
        QTRY_VERIFY(window.state()->workflow().workflowStep() == WorkflowStep::ImageLoaded);
    }

    // A file that is not an image is reported by the loader as a warning, and the app state is
    // left unchanged.
    void unreadablePhotoTakesTheDialogsRoad()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("P13.jpg"));
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        // Plain text under a .jpg name, so decoding it as a photo fails.
        text.write("not a photograph");
        text.close();

        HostWindow window;
        window.openImageWhenStarted(path);
        QSignalSpy started(&window, &HostWindow::started);
        // The image loader reports it, naming the file, and changes nothing.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Image load error:.*P13\\.jpg")));
        window.show();
        QVERIFY(started.wait(5000));
        // No image was taken, and the workflow stays at its first step.
        QVERIFY(!window.state()->image().hasImage());
        QVERIFY(window.state()->workflow().workflowStep() == WorkflowStep::Initial);
    }
};

DUVUVED_TEST(CommandLineTest)
#include "tst_CommandLine.moc"
