#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>

namespace duvuved {

// One photo file, opened and checked for what can be known before decoding (it opens, is not
// empty nor beyond the size bound, is not a cut-off JPEG, a decoder reads its kind, the size
// its header claims is within the allocation bound), then decoded whole or reduced. A check
// that fails leaves the reason in error(). Works on any one thread.
class PhotoDecoder
{
public:
    // A photo file larger than this is not read at all.
    static constexpr qint64 kMaxFileBytes = qint64(1) << 30;

    PhotoDecoder(const QString &path, int allocationLimitMb);
    PhotoDecoder(const PhotoDecoder &) = delete;
    PhotoDecoder &operator=(const PhotoDecoder &) = delete;

    bool isReadable() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    // The upright size the header gives; invalid when the header does not say.
    QSize naturalSize() const { return m_natural; }

    // The photo, upright (as the camera held it); null, with the reason in error(), when the
    // data cannot be decoded.
    QImage decode();
    // The photo upright at about 1 / `divisor` of its size on each side, which a JPEG decodes
    // several times faster than whole; null when it cannot be had.
    QImage decodeReduced(int divisor);
    // The thumbnail a camera stores in the photo's Exif block, upright as the photo, when it
    // has the photo's shape; null otherwise. It decodes in a moment, long before even a
    // reduced photo, so the photo shows at once while the sharper pixels are decoded.
    QImage decodeThumbnail();

private:
    QImage read(QSize scaledSize);

    QFile m_file;
    QByteArray m_bytes;
    QSize m_stored; // as stored, before turning upright
    QSize m_natural;
    QImageIOHandler::Transformations m_transformation = QImageIOHandler::TransformationNone;
    QString m_error;
};

} // namespace duvuved
