#include "ImageProvider.h"

#include "CanvasLogging.h"
#include "ImagePyramid.h"
#include "JpegStructure.h"
#include "SurfaceFit.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTimer>

#include <cmath>

namespace duvuved {

namespace {

// A photo file larger than this is not read into memory at all.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

void logLoadError(const QString &path, const QString &reason)
{
    qCWarning(lcCanvas).noquote() << "Image load error:" << path << "-" << reason;
}

} // namespace

ImageProvider::ImageProvider(QObject *parent) : QObject(parent)
{
    // Qt's default limit (256 MB) refuses photos beyond about 60 megapixels.
    if (QImageReader::allocationLimit() < kAllocationLimitMb)
        QImageReader::setAllocationLimit(kAllocationLimitMb);
}

ImageProvider::~ImageProvider() = default;

QImage ImageProvider::image() const
{
    return m_pyramid ? m_pyramid->full() : QImage();
}

std::optional<QImage> ImageProvider::decode(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logLoadError(path, file.errorString());
        return std::nullopt;
    }
    if (file.size() == 0) {
        logLoadError(path, QStringLiteral("the file is empty"));
        return std::nullopt;
    }
    if (file.size() > kMaxFileBytes) {
        logLoadError(path, QStringLiteral("the file is too large (%1 bytes)").arg(file.size()));
        return std::nullopt;
    }
    // Mapped rather than copied: the decoder reads the file's pages where they lie.
    const qint64 size = file.size();
    uchar *mapped = file.map(0, size);
    QByteArray bytes =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size))
               : file.readAll();
    if (bytes.size() != size) {
        logLoadError(path, QStringLiteral("the file could not be read whole"));
        return std::nullopt;
    }
    if (!jpegLooksComplete(bytes)) {
        logLoadError(path, QStringLiteral("the JPEG data is truncated"));
        return std::nullopt;
    }

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true); // stand the photo as the camera held it
    if (!reader.canRead()) {
        logLoadError(path, QStringLiteral("not an image the decoders read"));
        return std::nullopt;
    }
    const QSize claimed = reader.size();
    if (claimed.isValid()) {
        const double bytesNeeded = 4.0 * claimed.width() * claimed.height();
        if (claimed.isEmpty() || bytesNeeded > double(kAllocationLimitMb) * 1024 * 1024) {
            logLoadError(path, QStringLiteral("the image claims %1 x %2 pixels, beyond the limit")
                                   .arg(claimed.width())
                                   .arg(claimed.height()));
            return std::nullopt;
        }
    }
    QImage image = reader.read();
    if (image.isNull()) {
        logLoadError(path, reader.errorString());
        return std::nullopt;
    }
    return image;
}

bool ImageProvider::handleImageLoad(const QString &path)
{
    if (!m_windowSize) {
        qCWarning(lcCanvas).noquote() << "Image load error:" << path << "- no drawing surface";
        return false;
    }
    std::optional<QImage> decoded = decode(path);
    if (!decoded)
        return false;

    const QSize natural = decoded->size();
    const QSize fitted = fitSurfaceToWindow(natural, m_windowSize());
    if (fitted.isEmpty()) {
        logLoadError(path, QStringLiteral("the window is too small to show it"));
        return false;
    }
    const ImageInfo info{fitted.width(), fitted.height(), natural.width(), natural.height(),
                         QFileInfo(path).fileName()};

    m_pyramid = std::make_shared<const ImagePyramid>(std::move(*decoded));
    // The first frame makes the reduced copy it shows; the others are made once control is
    // back in the event loop, before any zoom can ask for them.
    QTimer::singleShot(0, this, [weak = std::weak_ptr<const ImagePyramid>(m_pyramid)] {
        if (const auto pyramid = weak.lock())
            pyramid->prepareAllLevels();
    });
    const bool infoChanged = m_imageInfo != info;
    m_imageInfo = info;
    const bool rotationChanged = m_imageRotation != 0.0;
    m_imageRotation = 0.0;

    if (infoChanged)
        Q_EMIT imageInfoChanged();
    Q_EMIT imageChanged();
    if (rotationChanged)
        Q_EMIT imageRotationChanged(m_imageRotation);
    return true;
}

void ImageProvider::setImageRotation(double degrees)
{
    if (!std::isfinite(degrees) || degrees == m_imageRotation)
        return;
    m_imageRotation = degrees;
    Q_EMIT imageRotationChanged(m_imageRotation);
}

} // namespace duvuved
