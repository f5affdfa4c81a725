/*
 * Checks that a photo that fails to load leaves the current one in place. A valid PNG is loaded
 * first and its pyramid and info are kept; then a bad file is written and loaded. The test expects
 * a false return, an open error toast with the catalog message in the row's language naming the
 * file, and pyramid and info equal to what they were. The rows cover an empty file, a JPEG cut in
 * half whose name has accents, and plain text saved under an image extension.
 */
#include "TestRegistry.h"

#include "app/AppState.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "canvas/ImageProvider.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace duvuved;

// A photo that cannot be read leaves the photo and what is known of it as they were, and
// the notification names the file.
class UnreadablePhotoTest : public QObject
{
    Q_OBJECT
private slots:
    void notifiesAndKeepsThePhoto_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        // A JPEG cut after its header: the decoder would give a grey half.
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The JPEG is encoded in memory, so the truncated row starts with a real JPEG header.
        QByteArray jpeg;
        {
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "JPEG");
        }
        QTest::newRow("empty, English")
            << "en"
            << "P12.jpg" << QByteArray() << "P12.jpg could not be read as an image";
        // Half of the encoded bytes: the header survives, the rest of the image does not.
        QTest::newRow("truncated, French") << "fr"
                                           << "P12 été.jpg" << jpeg.left(jpeg.size() / 2)
                                           << "P12 été.jpg n'a pas pu être lu comme une image";
        QTest::newRow("text, English") << "en"
                                       << "notes.png" << QByteArray("not an image at all")
                                       << "notes.png could not be read as an image";
    }

    void notifiesAndKeepsThePhoto()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        Messages messages;
        messages.load(language);
        AppState state(messages);
        // The image state takes its window size from this callback; a fixed 1000 by 800 means no
        // window has to be shown.
        state.image().setWindowSizeSource([] { return QSizeF(1000, 800); });

        QImage shown(200, 100, QImage::Format_RGB32);
        shown.fill(Qt::darkGreen);
        const QString good = dir.filePath(QStringLiteral("good.png"));
        QVERIFY(shown.save(good));
        QVERIFY(state.image().handleImageLoad(good));
        // Taken before the bad load, so they can be compared with the state after it.
        const auto pyramid = state.image().imagePyramid();
        const auto info = state.image().imageInfo();
        // No toast is open yet, so the toast checked below can only come from the failed load.
        QVERIFY(!state.toasts().isOpen());

        // The file name comes from the row, so the expected message also covers names with spaces
        // and accents.
        const QString bad = dir.filePath(name);
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QVERIFY(!state.image().handleImageLoad(bad));

        QVERIFY(state.toasts().isOpen());
        QCOMPARE(state.toasts().message(), expected);
        QVERIFY(state.toasts().severity() == Severity::Error);
        QVERIFY(state.image().imagePyramid() == pyramid);
        QVERIFY(state.image().imageInfo() == info);
    }
};

DUVUVED_TEST(UnreadablePhotoTest)
#include "tst_UnreadablePhoto.moc"
