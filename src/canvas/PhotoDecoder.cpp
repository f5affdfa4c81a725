#include "PhotoDecoder.h"

#include "JpegStructure.h"

#include <QImageIOHandler>
#include <QImageReader>

namespace duvuved {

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
        m_natural = reader.transformation() & QImageIOHandler::TransformationRotate90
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
