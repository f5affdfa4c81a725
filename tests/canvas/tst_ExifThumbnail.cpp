#include "TestRegistry.h"

#include "canvas/ExifThumbnail.h"
#include "canvas/ImageProvider.h"
#include "canvas/PhotoDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace duvuved;

namespace {

QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return bytes;
}

// Red on the left half, blue on the right.
QImage halves(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// What may be wrong with an Exif block.
enum class Fault { None, OffsetPastEnd, LengthPastEnd, NoSecondDirectory, NotAJpeg, CutShort };

// A TIFF number in the block's byte order.
void put(QByteArray &bytes, quint32 value, int size, bool bigEndian)
{
    for (int i = 0; i < size; ++i) {
        const int shift = bigEndian ? 8 * (size - 1 - i) : 8 * i;
        bytes.append(char((value >> shift) & 0xff));
    }
}

// `photo` with an Exif block after its start marker: the photo's directory with its
// orientation, then the thumbnail's with the offset and length of `thumbnail` behind it.
QByteArray withExif(const QByteArray &photo, const QByteArray &thumbnail, bool bigEndian,
                    int orientation = 1, Fault fault = Fault::None)
{
    QByteArray tiff(bigEndian ? "MM" : "II");
    put(tiff, 42, 2, bigEndian);
    put(tiff, 8, 4, bigEndian);
    // The photo's directory at 8: one entry, then the next directory's offset.
    put(tiff, 1, 2, bigEndian);
    put(tiff, 0x0112, 2, bigEndian);
    put(tiff, 3, 2, bigEndian);
    put(tiff, 1, 4, bigEndian);
    put(tiff, quint32(orientation), 2, bigEndian);
    put(tiff, 0, 2, bigEndian);
    put(tiff, fault == Fault::NoSecondDirectory ? 0 : 26, 4, bigEndian);
    // The thumbnail's directory at 26: offset and length, then no more directories.
    const quint32 thumbnailAt = 26 + 2 + 2 * 12 + 4;
    put(tiff, 2, 2, bigEndian);
    put(tiff, 0x0201, 2, bigEndian);
    put(tiff, 4, 2, bigEndian);
    put(tiff, 1, 4, bigEndian);
    put(tiff, fault == Fault::OffsetPastEnd ? 100000 : thumbnailAt, 4, bigEndian);
    put(tiff, 0x0202, 2, bigEndian);
    put(tiff, 4, 2, bigEndian);
    put(tiff, 1, 4, bigEndian);
    put(tiff, quint32(thumbnail.size()) + (fault == Fault::LengthPastEnd ? 10 : 0), 4, bigEndian);
    put(tiff, 0, 4, bigEndian);
    tiff += fault == Fault::NotAJpeg ? QByteArray(thumbnail.size(), 'x') : thumbnail;

    QByteArray segment("\xff\xe1", 2);
    const int length = fault == Fault::CutShort ? 0xFFFF : 2 + 6 + int(tiff.size());
    segment += char((length >> 8) & 0xff);
    segment += char(length & 0xff);
    segment += QByteArray("Exif\0\0", 6) + tiff;
    return photo.left(2) + segment + photo.mid(2);
}

} // namespace

// The camera's thumbnail found in a photo's Exif block, turned upright as the photo, and shown
// first while a large photo decodes; a block that is damaged anywhere gives none.
class ExifThumbnailTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the test photo");
        return path;
    }

private slots:
    void foundOnlyInASoundBlock_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("found");
        QTest::newRow("little-endian") << false << int(Fault::None) << true;
        QTest::newRow("big-endian") << true << int(Fault::None) << true;
        QTest::newRow("offset past the block") << false << int(Fault::OffsetPastEnd) << false;
        QTest::newRow("length past the block") << true << int(Fault::LengthPastEnd) << false;
        QTest::newRow("no second directory") << false << int(Fault::NoSecondDirectory) << false;
        QTest::newRow("not a JPEG") << false << int(Fault::NotAJpeg) << false;
        QTest::newRow("segment cut short") << true << int(Fault::CutShort) << false;
    }
    void foundOnlyInASoundBlock()
    {
        QFETCH(bool, bigEndian);
        QFETCH(int, fault);
        QFETCH(bool, found);
        const QByteArray thumbnail = jpegOf(halves(QSize(30, 20)));
        const QByteArray photo =
            withExif(jpegOf(halves(QSize(300, 200))), thumbnail, bigEndian, 1, Fault(fault));
        const QByteArrayView seen = exifThumbnail(photo);
        QCOMPARE(seen == QByteArrayView(thumbnail), found);
        QCOMPARE(seen.isEmpty(), !found);
        // Every cut of the photo is read safely, and gives the thumbnail or nothing.
        for (qsizetype size = 0; size < 400; ++size) {
            const QByteArrayView cut = exifThumbnail(QByteArrayView(photo).first(size));
            QVERIFY(cut.isEmpty() || cut == QByteArrayView(thumbnail));
        }
        QVERIFY(exifThumbnail(jpegOf(halves(QSize(30, 20)))).isEmpty());
    }

    // Stored 300 × 200 with orientation 6 (turn a quarter clockwise to view): upright the
    // photo is 200 × 300 and so is its thumbnail, red on top.
    void thumbnailStandsAsThePhoto()
    {
        const QByteArray photo =
            withExif(jpegOf(halves(QSize(300, 200))), jpegOf(halves(QSize(30, 20))), false, 6);
        PhotoDecoder decoder(write(QStringLiteral("turned.jpg"), photo), 64);
        QCOMPARE(decoder.naturalSize(), QSize(200, 300));
        const QImage thumbnail = decoder.decodeThumbnail();
        QCOMPARE(thumbnail.size(), QSize(20, 30));
        const QColor top = thumbnail.pixelColor(10, 4);
        const QColor bottom = thumbnail.pixelColor(10, 25);
        QVERIFY2(top.red() > 200 && top.blue() < 80, qPrintable(top.name()));
        QVERIFY2(bottom.blue() > 200 && bottom.red() < 80, qPrintable(bottom.name()));
    }

    // A thumbnail of another shape (a camera's black bands) or size is not shown.
    void thumbnailOfAnotherShapeIsNone_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("square") << QSize(30, 30);
        QTest::newRow("larger than a thumbnail") << QSize(960, 640);
    }
    void thumbnailOfAnotherShapeIsNone()
    {
        QFETCH(QSize, size);
        const QByteArray photo =
            withExif(jpegOf(halves(QSize(1500, 1000))), jpegOf(halves(size)), true);
        PhotoDecoder decoder(write(QStringLiteral("banded.jpg"), photo), 64);
        QVERIFY(decoder.isReadable());
        QVERIFY(decoder.decodeThumbnail().isNull());
    }

    // A thumbnail whose image data is cut off (its length in the block ends inside the scan)
    // would decode with grey rows at the bottom: none is shown instead.
    void thumbnailCutInItsImageDataIsNone()
    {
        const QByteArray whole = jpegOf(halves(QSize(150, 100)));
        const qsizetype scan = whole.indexOf("\xff\xda");
        QVERIFY(scan > 0);
        const QByteArray cut = whole.left(scan + (whole.size() - scan) / 2);
        const QByteArray photo = withExif(jpegOf(halves(QSize(1500, 1000))), cut, false);
        QCOMPARE(exifThumbnail(photo), QByteArrayView(cut));
        PhotoDecoder decoder(write(QStringLiteral("cut.jpg"), photo), 64);
        QVERIFY(decoder.isReadable());
        QVERIFY(decoder.decodeThumbnail().isNull());

        const QByteArray sound = withExif(jpegOf(halves(QSize(1500, 1000))), whole, false);
        PhotoDecoder soundDecoder(write(QStringLiteral("sound.jpg"), sound), 64);
        QCOMPARE(soundDecoder.decodeThumbnail().size(), QSize(150, 100));
    }

    // A large photo shows its thumbnail at once, then its reduced and its full pixels.
    void largePhotoShowsItsThumbnailFirst()
    {
        const QSize size(3000, 2000);
        const QByteArray photo =
            withExif(jpegOf(halves(size)), jpegOf(halves(QSize(150, 100))), false);
        ImageProvider provider;
        provider.setWindowSizeSource([] { return QSizeF(1600, 1000); });
        QList<QSize> shown;
        connect(&provider, &ImageProvider::imageChanged, this,
                [&] { shown.append(provider.image().size()); });
        connect(&provider, &ImageProvider::imagePixelsChanged, this,
                [&] { shown.append(provider.image().size()); });
        provider.loadImage(write(QStringLiteral("large.jpg"), photo));
        provider.waitUntilLoaded();
        QTRY_COMPARE(shown.isEmpty() ? QSize() : shown.last(), size);
        QCOMPARE(shown.first(), QSize(150, 100));
        QCOMPARE(provider.imageInfo()->naturalWidth, 3000);
        for (qsizetype i = 1; i < shown.size(); ++i)
            QVERIFY(shown.at(i).width() > shown.at(i - 1).width());
    }
};

DUVUVED_TEST(ExifThumbnailTest)
#include "tst_ExifThumbnail.moc"
