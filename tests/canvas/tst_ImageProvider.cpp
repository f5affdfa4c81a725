/*
 * Tests loading a photo into ImageProvider and reducing it through ImagePyramid. Helpers write
 * fixtures into a temporary directory kept for the test object's lifetime, and each provider gets
 * a window size through withWindow before loading. A successful handleImageLoad fits the surface
 * size to the window, resets the rotation, applies the EXIF orientation and announces each change.
 * A failing load warns, returns false and leaves the image, info, rotation and signals untouched.
 * The last test checks block-averaged halving, multi-step reduction, cut-out parts of a reduced
 * copy and level choice by scale.
 */
#include "TestRegistry.h"

#include "canvas/ImageProvider.h"
#include "canvas/ImagePyramid.h"
#include "canvas/PhotoPainting.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace duvuved;

class ImageProviderTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes a solid dark green image in the given format; qFatal ends the run, because every
    // later check would rest on a fixture that is not there.
    QString writeImage(const QString &name, QSize size, const char *format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = m_dir.filePath(name);
        QImageWriter writer(path, format);
        if (!writer.write(image))
            qFatal("cannot write the test image");
        return path;
    }

    // Writes the bytes unchanged so malformed files can be made; a short write counts as a
    // failure.
    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the test file");
        return path;
    }

    // The lambda captures the size by value, so it stays valid after the caller's QSizeF is gone.
    static void withWindow(ImageProvider &provider, QSizeF window)
    {
        provider.setWindowSizeSource([window] { return window; });
    }

    // A PNG signature and header claiming the given size, with no pixel data behind it.
    static QByteArray pngHeaderClaiming(quint32 width, quint32 height)
    {
        // IHDR data per the PNG standard: width and height as big-endian 32-bit numbers (100000
        // becomes 00 01 86 A0), then bit depth 8, colour type 2 and zero compression, filter and
        // interlace.
        QByteArray ihdr("IHDR");
        char be[4];
        qToBigEndian(width, be);
        ihdr.append(be, 4);
        qToBigEndian(height, be);
        ihdr.append(be, 4);
        ihdr.append("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
        // PNG signature, then the IHDR chunk length of 13 (4 + 4 + 5 data bytes); the type bytes
        // follow inside ihdr.
        QByteArray png("\x89PNG\r\n\x1a\n", 8);
        qToBigEndian(quint32(13), be);
        png.append(be, 4);
        png.append(ihdr);
        // CRC-32 of type and data.
        quint32 crc = 0xFFFFFFFFu;
        // Bitwise reflected CRC-32 over the type and data. 0u - (crc & 1u) is all ones when the
        // low bit is set and zero otherwise, so the polynomial is XORed in only then; a correct
        // CRC keeps a reader from rejecting the chunk before it sees the size.
        for (const char c : ihdr) {
            crc ^= quint8(c);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        // The final inversion completes the standard CRC-32.
        qToBigEndian(crc ^ 0xFFFFFFFFu, be);
        png.append(be, 4);
        // An empty IEND chunk (zero length, type, its CRC) and no IDAT chunk, so the header claims
        // pixels the file never holds.
        png.append(QByteArray("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12));
        return png;
    }

    // Encodes a solid colour image as JPEG into memory through a QBuffer.
    static QByteArray jpegBytes(QSize size, QColor color)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "jpeg").write(image);
        return bytes;
    }

    // The JPEG with an EXIF segment holding a small JPEG thumbnail, whose own end marker
    // comes before the photo's scan, as camera files have it.
    static QByteArray withThumbnail(const QByteArray &jpeg)
    {
        const QByteArray thumbnail = jpegBytes(QSize(8, 8), Qt::gray);
        // 20 bytes: the Exif identifier, a big-endian TIFF header whose first directory is at
        // offset 8, and that directory with zero entries and a zero next offset. No tag points at
        // the thumbnail; its bytes are simply appended.
        QByteArray payload("Exif\0\0MM\0*\0\0\0\x08\0\0\0\0\0\0", 20);
        payload += thumbnail;
        QByteArray segment("\xff\xe1", 2);
        // The JPEG segment length counts its own two bytes plus the payload, high byte first; with
        // a thumbnail of N bytes it is N + 22.
        segment += char((payload.size() + 2) >> 8);
        segment += char((payload.size() + 2) & 0xff);
        segment += payload;
        // The segment goes right after the two-byte start marker, ahead of the photo's own
        // segments.
        return jpeg.left(2) + segment + jpeg.mid(2);
    }

private slots:
    // Without the directory every fixture write would hit qFatal.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The thumbnail's end marker comes before the photo's scan, yet the loaded width is the
    // photo's 64, not the thumbnail's 8.
    void photoWithEmbeddedThumbnailLoads()
    {
        ImageProvider provider;
        withWindow(provider, QSizeF(1920, 1080));
        const QByteArray photo = withThumbnail(jpegBytes(QSize(64, 48), Qt::blue));
        QVERIFY(provider.handleImageLoad(writeBytes(QStringLiteral("camera.jpg"), photo)));
        QCOMPARE(provider.imageInfo()->naturalWidth, 64);
    }

    void fitsTheSurfaceToTheWindow()
    {
        ImageProvider provider;
        withWindow(provider, QSizeF(1920, 1080));
        // A 4000 × 3000 photo in a 1920 × 1080 window gets a surface of 1152 × 863, about the
        // photo's 4:3 shape, while image() keeps all 4000 × 3000 pixels.
        const QString path =
            writeImage(QStringLiteral("station 12.jpg"), QSize(4000, 3000), "jpeg");
        // Set before the load, so the reset to 0 on load is seen as exactly one rotation change.
        provider.setImageRotation(30);
        QSignalSpy info(&provider, &ImageProvider::imageInfoChanged);
        QSignalSpy rotation(&provider, &ImageProvider::imageRotationChanged);

        QVERIFY(provider.handleImageLoad(path));
        QCOMPARE(provider.imageInfo(),
                 (ImageInfo{1152, 863, 4000, 3000, QStringLiteral("station 12.jpg")}));
        QCOMPARE(provider.image().size(), QSize(4000, 3000));
        QCOMPARE(provider.imageRotation(), 0.0);
        QCOMPARE(info.count(), 1);
        QCOMPARE(rotation.count(), 1);

        // A small photo keeps its own size as the surface size.
        const QString small = writeImage(QStringLiteral("small.png"), QSize(640, 480), "png");
        QVERIFY(provider.handleImageLoad(small));
        QCOMPARE(provider.imageInfo(),
                 (ImageInfo{640, 480, 640, 480, QStringLiteral("small.png")}));
        // Still one: the rotation was already 0, so the second load has nothing to announce.
        QCOMPARE(rotation.count(), 1); // already 0: no change to announce
    }

    // Loose thresholds at points well inside each half allow for JPEG colour bleeding near the red
    // and blue boundary.
    void exifOrientationStandsThePhotoUp()
    {
        ImageProvider provider;
        withWindow(provider, QSizeF(1920, 1080));
        // Stored 40 × 20, red on the left and blue on the right, with orientation 6
        // (turn 90° clockwise to view): upright it is 20 × 40, red on top.
        QVERIFY(
            provider.handleImageLoad(QStringLiteral(DUVUVED_TEST_DATA "/exif-orientation-6.jpg")));
        QCOMPARE(provider.imageInfo()->naturalWidth, 20);
        QCOMPARE(provider.imageInfo()->naturalHeight, 40);
        QCOMPARE(provider.imageInfo()->width, 20);
        QCOMPARE(provider.imageInfo()->height, 40);
        const QColor top = provider.image().pixelColor(10, 5);
        const QColor bottom = provider.image().pixelColor(10, 35);
        QVERIFY2(top.red() > 200 && top.blue() < 60, qPrintable(top.name()));
        QVERIFY2(bottom.blue() > 200 && bottom.red() < 60, qPrintable(bottom.name()));
    }

    void badFilesChangeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");

        // The inner block ends the QBuffer's scope before the encoded bytes are used by the rows.
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        QByteArray jpeg;
        {
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter(&buffer, "jpeg").write(photo);
        }
        QTest::newRow("empty file") << QStringLiteral("empty.jpg") << QByteArray();
        // Half the file stops inside the scan data.
        QTest::newRow("truncated JPEG") << QStringLiteral("cut.jpg") << jpeg.left(jpeg.size() / 2);
        // 40 bytes stop inside the header segments, before any image data.
        QTest::newRow("JPEG cut in its header") << QStringLiteral("head.jpg") << jpeg.left(40);
        const QByteArray camera = withThumbnail(jpeg);
        // The embedded thumbnail stays complete while the photo is cut, so the load must fail
        // rather than show the thumbnail as the photo.
        QTest::newRow("truncated JPEG with a thumbnail")
            << QStringLiteral("camera-cut.jpg") << camera.left(camera.size() - 200);
        QTest::newRow("text named .jpg")
            << QStringLiteral("notes.jpg") << QByteArray("station 12, 31.62 cm quadrat\n");
        // 10^10 pixels at 4 bytes each is 40000 MB, far above the 800–4096 MB limit checked below,
        // so only the header is read before refusal.
        QTest::newRow("PNG claiming 100000 x 100000")
            << QStringLiteral("huge.png") << pngHeaderClaiming(100000, 100000);
    }

    // A good 300 × 200 PNG and a 12.5° rotation form the state that every bad file must leave
    // alone.
    void badFilesChangeNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        ImageProvider provider;
        withWindow(provider, QSizeF(1920, 1080));
        QVERIFY(provider.handleImageLoad(
            writeImage(QStringLiteral("good.png"), QSize(300, 200), "png")));
        provider.setImageRotation(12.5);
        const ImageInfo before = *provider.imageInfo();
        // cacheKey identifies the pixel data, so an equal key shows the image was neither replaced
        // nor detached.
        const qint64 pixelsBefore = provider.image().cacheKey();
        QSignalSpy image(&provider, &ImageProvider::imageChanged);
        QSignalSpy info(&provider, &ImageProvider::imageInfoChanged);
        QSignalSpy rotation(&provider, &ImageProvider::imageRotationChanged);

        // The failure must log a warning beginning "Image load error:"; QTest fails the test if an
        // expected message never arrives.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Image load error:")));
        QVERIFY(!provider.handleImageLoad(writeBytes(name, bytes)));
        QCOMPARE(*provider.imageInfo(), before);
        QCOMPARE(provider.image().cacheKey(), pixelsBefore);
        QCOMPARE(provider.imageRotation(), 12.5);
        // A zero sum means none of the three signals fired.
        QCOMPARE(image.count() + info.count() + rotation.count(), 0);
    }

    void missingFileAndMissingSurfaceChangeNothing()
    {
        ImageProvider provider;
        const QString good = writeImage(QStringLiteral("good2.png"), QSize(30, 20), "png");
        // With no window size source the load warns about the missing drawing surface and fails,
        // leaving imageInfo empty.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("no drawing surface")));
        QVERIFY(!provider.handleImageLoad(good));
        QVERIFY(!provider.imageInfo());
        withWindow(provider, QSizeF(800, 600));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Image load error:")));
        QVERIFY(!provider.handleImageLoad(m_dir.filePath(QStringLiteral("absent.jpg"))));
        QVERIFY(!provider.imageInfo());
    }

    void allocationLimitFitsHundredMegapixels()
    {
        // The provider is constructed before the process-wide reader limit is read.
        ImageProvider provider;
        // 100 megapixels at 4 bytes each, with room for a working copy.
        QVERIFY(QImageReader::allocationLimit() >= 800);
        // allocationLimit is in megabytes: 100 megapixels × 4 bytes is 400 MB, doubled for a
        // working copy gives the lower bound of 800.
        QVERIFY(QImageReader::allocationLimit() <= 4096);
    }

    void reducedCopiesAverageBlocks()
    {
        // 5 × 3 pixels, reduced by 2: blocks cut by the edges average what they hold.
        QImage source(5, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                source.setPixel(x, y, qRgb(x * 50, y * 100, 200));
        // Edge blocks average only the pixels they hold. (0,0) averages red 0 and 50 to 25 and
        // green 0 and 100 to 50; (2,0) holds only column 4 (red 200); (1,1) holds only row 2
        // (green 200); (2,1) holds the single corner pixel.
        const QImage half = ImagePyramid::halve(source);
        QCOMPARE(half.size(), QSize(3, 2));
        QCOMPARE(half.pixel(0, 0), qRgb(25, 50, 200));
        QCOMPARE(half.pixel(2, 0), qRgb(200, 50, 200));
        QCOMPARE(half.pixel(1, 1), qRgb(125, 200, 200));
        QCOMPARE(half.pixel(2, 1), qRgb(200, 200, 200));

        // Wide enough for the four-at-a-time path: every output pixel agrees with the average.
        QImage wide(37, 4, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 37; ++x)
                wide.setPixel(x, y, qRgba(x * 6, y * 60, 255 - x * 6, 255));
        const QImage wideHalf = ImagePyramid::halve(wide);
        // 37 columns halve to 19. Output x averages columns 2x and 2x+1, so red is (12x + 12x + 6)
        // / 2 = 12x + 3, and rows 2–3 give green (120 + 180) / 2 = 150. The last column averages
        // column 36 alone, so the loop stops at 18.
        QCOMPARE(wideHalf.size(), QSize(19, 2));
        for (int x = 0; x < 18; ++x)
            QCOMPARE(wideHalf.pixel(x, 1), qRgba(x * 12 + 3, 150, 255 - x * 12 - 3, 255));

        // Several halvings in one pass give exactly the copies halving step by step gives.
        QImage odd(203, 77, QImage::Format_RGB32);
        for (int y = 0; y < odd.height(); ++y)
            for (int x = 0; x < odd.width(); ++x)
                odd.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (x ^ y) % 256));
        QCOMPARE(ImagePyramid::reduce(odd, 3),
                 ImagePyramid::halve(ImagePyramid::halve(ImagePyramid::halve(odd))));
        // 203 → 102 → 51 → 26 and 77 → 39 → 20 → 10, each halving rounding up.
        QCOMPARE(ImagePyramid::reduce(odd, 3).size(), QSize(26, 10));

        // A part of a copy, made from a finer one, has the copy's own pixels.
        const QImage copy = ImagePyramid::reduce(odd, 2);
        // The part's placement in the 51 × 20 copy comes from scaling photoRect by the
        // copy-to-photo ratio and rounding. It must cover the quarter-scale interior of the asked
        // rectangle (11, 6, 22 × 8) and hold exactly the copy's pixels there.
        const PhotoSource part =
            reducedPart(odd, 0, 2, copy.size(), odd.size(), QRectF(41.5, 20.2, 90, 33));
        QVERIFY(!part.image.isNull());
        const QRect inCopy(int(part.photoRect.x() * copy.width() / odd.width() + 0.5),
                           int(part.photoRect.y() * copy.height() / odd.height() + 0.5),
                           part.image.width(), part.image.height());
        QVERIFY(inCopy.contains(QRect(41 / 4 + 1, 20 / 4 + 1, 90 / 4, 33 / 4)));
        QCOMPARE(part.image, copy.copy(inCopy));
        // Starting from the level-1 image and asking for the whole photo at level 3 gives the full
        // reduce(odd, 3) and a photoRect of the whole photo.
        const PhotoSource fromHalf =
            reducedPart(ImagePyramid::halve(odd), 1, 3, ImagePyramid::reduce(odd, 3).size(),
                        odd.size(), QRectF(0, 0, 203, 77));
        QCOMPARE(fromHalf.image, ImagePyramid::reduce(odd, 3));
        QCOMPARE(fromHalf.photoRect, QRectF(0, 0, 203, 77));

        ImagePyramid pyramid(QImage(1000, 400, QImage::Format_RGB32));
        QVERIFY(!pyramid.hasLevel(1));
        // levelFor picks the smallest level still at least the asked scale. 0.6 keeps level 0
        // because level 1 is only 0.5; 0.2 takes level 2 (0.25); 0.001 stops at the coarsest
        // level, 3 (125 × 50).
        QCOMPARE(pyramid.levelFor(1.0).size(), QSize(1000, 400));
        QCOMPARE(pyramid.levelFor(0.6).size(), QSize(1000, 400));
        QCOMPARE(pyramid.levelFor(0.5).size(), QSize(500, 200));
        QCOMPARE(pyramid.levelFor(0.2).size(), QSize(250, 100));
        QCOMPARE(pyramid.levelFor(0.001).size(), QSize(125, 50));
        QCOMPARE(pyramid.maxLevel(), 3);
        pyramid.prepareAllLevels();
        QVERIFY(pyramid.hasLevel(1) && pyramid.hasLevel(3));
    }
};

DUVUVED_TEST(ImageProviderTest)
#include "tst_ImageProvider.moc"
