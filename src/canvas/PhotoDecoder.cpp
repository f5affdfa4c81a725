#include "PhotoDecoder.h"

#include "ExifThumbnail.h"
#include "JpegStructure.h"

#include <QImageReader>
#include <QTransform>

#include <cmath>

namespace duvuved {

namespace {

// A thumbnail wider or taller than this is not one.
constexpr int kLargestThumbnail = 640;
// How far a thumbnail's shape may be from the photo's: cameras that add black bands to fit a
// fixed thumbnail size give it another shape.
constexpr double kShapeTolerance = 0.03;

// `image` turned as the decoder turns the photo: mirrored or flipped first, then turned a
// quarter clockwise.
QImage upright(QImage image, QImageIOHandler::Transformations transformation)
{
    const bool mirror = transformation & QImageIOHandler::TransformationMirror;
    const bool flip = transformation & QImageIOHandler::TransformationFlip;
    if (mirror || flip)
        image = std::move(image).mirrored(mirror, flip);
    if (transformation & QImageIOHandler::TransformationRotate90)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

} // namespace

PhotoDecoder::PhotoDecoder(const QString &path, int allocationLimitMb) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_error = m_file.errorString();
        return;
    }
    const qint64 size = m_file.size();
    if (size == 0) {
        m_error = QStringLiteral("the file is empty");
        return;
    }
    if (size > kMaxFileBytes) {
        m_error = QStringLiteral("the file is too large (%1 bytes)").arg(size);
        return;
    }
    // Mapped rather than copied: the decoder reads the file's pages where they lie.
    uchar *mapped = m_file.map(0, size);
    m_bytes = mapped
                  ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size))
                  : m_file.readAll();
    if (m_bytes.size() != size) {
        m_error = QStringLiteral("the file could not be read whole");
        return;
    }
    if (!jpegLooksComplete(m_bytes)) {
        m_error = QStringLiteral("the JPEG data is truncated");
        return;
    }
    QBuffer buffer(&m_bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        m_error = QStringLiteral("not an image the decoders read");
        return;
    }
    m_stored = reader.size();
    if (m_stored.isValid()) {
        const double bytesNeeded = 4.0 * m_stored.width() * m_stored.height();
        if (m_stored.isEmpty() || bytesNeeded > double(allocationLimitMb) * 1024 * 1024) {
            m_error = QStringLiteral("the image claims %1 x %2 pixels, beyond the limit")
                          .arg(m_stored.width())
                          .arg(m_stored.height());
            return;
        }
        m_transformation = reader.transformation();
        m_natural = m_transformation & QImageIOHandler::TransformationRotate90
                        ? m_stored.transposed()
                        : m_stored;
    }
}

QImage PhotoDecoder::read(QSize scaledSize)
{
    if (!isReadable())
        return {};
    QBuffer buffer(&m_bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true); // stand the photo as the camera held it
    if (scaledSize.isValid())
        reader.setScaledSize(scaledSize);
    QImage image = reader.read();
    if (image.isNull())
        m_error = reader.errorString();
    return image;
}

QImage PhotoDecoder::decode()
{
    return read(QSize());
}

QImage PhotoDecoder::decodeThumbnail()
{
    if (!isReadable() || m_natural.isEmpty())
        return {};
    QByteArray bytes = exifThumbnail(m_bytes).toByteArray();
    // A thumbnail cut off inside its image data would decode with grey rows: only a whole one
    // is shown.
    if (bytes.isEmpty() || !jpegLooksComplete(bytes))
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isEmpty() || size.width() > kLargestThumbnail || size.height() > kLargestThumbnail)
        return {};
    QImage image = reader.read();
    if (image.isNull())
        return {};
    image = upright(std::move(image), m_transformation);
    const double photoShape = double(m_natural.width()) / m_natural.height();
    const double shape = double(image.width()) / image.height();
    if (std::abs(shape / photoShape - 1) > kShapeTolerance)
        return {};
    return image;
}

QImage PhotoDecoder::decodeReduced(int divisor)
{
    if (!m_stored.isValid() || divisor < 2)
        return {};
    const QSize scaled((m_stored.width() + divisor - 1) / divisor,
                       (m_stored.height() + divisor - 1) / divisor);
    const QString before = m_error;
    QImage image = read(scaled);
    m_error = before; // a preview that fails is no fault of the photo
    return image;
}

} // namespace duvuved
