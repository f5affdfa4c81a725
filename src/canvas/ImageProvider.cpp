#include "ImageProvider.h"

#include "CanvasLogging.h"
#include "ImagePyramid.h"
#include "PhotoDecoder.h"
#include "SurfaceFit.h"
#include "base/BackgroundPriority.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QTimer>

#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace duvuved {

namespace {

// A preview is decoded at 1 / 8 on each side: a JPEG decoder does this without the full work.
constexpr int kPreviewDivisor = 8;

} // namespace

ImageProvider::ImageProvider(QObject *parent) : QObject(parent)
{
    // The preview and the full photo are decoded side by side.
    m_decoder.setMaxThreadCount(2);
    m_levelMaker.setMaxThreadCount(1);
#ifdef __GLIBC__
    // Photos and their large copies go straight to the system and back when freed; frames and
    // smaller copies are reused from the heap. Left to itself, the C library raises this bound
    // after the first large block is freed and keeps freed photos in its heaps.
    // Fixing that bound also fixes the heap's trim bound at 128 kB, so each freed frame buffer
    // went back to the system and the next one faulted in afresh: 20 ms more for every frame
    // after a zoom. Free heap memory is kept up to 64 MB, as frames reuse it.
    static const bool boundSet =
        mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 64 << 20) == 1;
    Q_UNUSED(boundSet);
#endif
    // Qt's default limit (256 MB) refuses photos beyond about 60 megapixels.
    if (QImageReader::allocationLimit() < kAllocationLimitMb)
        QImageReader::setAllocationLimit(kAllocationLimitMb);
}

ImageProvider::~ImageProvider()
{
    m_decoder.waitForDone();
    m_levelMaker.waitForDone();
}

QImage ImageProvider::image() const
{
    return m_pyramid ? m_pyramid->full() : QImage();
}

void ImageProvider::prepareDecoders()
{
    m_decoder.start([] {
        giveWayToInterface();
        // Telling what an image is asks every image format; each is loaded on first asking.
        QByteArray bytes("\xff\xd8\xff", 3);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader(&buffer).canRead();
    });
}

void ImageProvider::fail(const QString &path, const QString &reason)
{
    qCWarning(lcCanvas).noquote() << "Image load error:" << path << "-" << reason;
    Q_EMIT imageLoadFailed(QFileInfo(path).fileName());
}

bool ImageProvider::handleImageLoad(const QString &path)
{
    ++m_load; // a photo still decoding is not wanted any more
    if (!m_windowSize) {
        qCWarning(lcCanvas).noquote() << "Image load error:" << path << "- no drawing surface";
        return false;
    }
    PhotoDecoder decoder(path, kAllocationLimitMb);
    QImage decoded = decoder.decode();
    if (decoded.isNull()) {
        fail(path, decoder.error());
        return false;
    }
    const QSize natural = decoded.size();
    return commit(path, std::move(decoded), natural);
}

void ImageProvider::loadImage(const QString &path)
{
    if (!m_windowSize) {
        handleImageLoad(path);
        return;
    }
    const quint64 load = ++m_load;
    // A small photo, or one whose header does not give its size, is decoded at once.
    PhotoDecoder probe(path, kAllocationLimitMb);
    const QSize natural = probe.naturalSize();
    if (!probe.isReadable()) {
        fail(path, probe.error());
        return;
    }
    if (!natural.isValid() || qint64(natural.width()) * natural.height() <= kDecodeAtOncePixels) {
        handleImageLoad(path);
        return;
    }
    decodeInBackground(path, load);
}

void ImageProvider::decodeInBackground(const QString &path, quint64 load)
{
    setLoading(+1);
    // Each result comes back to the interface thread; this object outlives the job (its
    // destructor waits). A result of a load that was since replaced is dropped.
    m_decoder.start([this, path, load] {
        giveWayToInterface();
        PhotoDecoder decoder(path, kAllocationLimitMb);
        const auto show = [this, path, load, natural = decoder.naturalSize()](QImage preview) {
            QMetaObject::invokeMethod(
                this,
                [this, path, load, natural, preview = std::move(preview)]() mutable {
                    showPreview(path, load, natural, std::move(preview));
                },
                Qt::QueuedConnection);
        };
        // The camera's thumbnail first, in a moment; then the photo reduced, sharper.
        QImage thumbnail = decoder.decodeThumbnail();
        const QSize thumbnailSize = thumbnail.size();
        if (!thumbnail.isNull())
            show(std::move(thumbnail));
        QImage preview = decoder.decodeReduced(kPreviewDivisor);
        if (!preview.isNull() && preview.width() > thumbnailSize.width())
            show(std::move(preview));
    });
    m_decoder.start([this, path, load] {
        giveWayToInterface();
        PhotoDecoder decoder(path, kAllocationLimitMb);
        QImage full = decoder.decode();
        QMetaObject::invokeMethod(
            this,
            [this, path, load, full = std::move(full), error = decoder.error()]() mutable {
                setLoading(-1);
                if (load != m_load)
                    return;
                if (full.isNull()) {
                    // A preview shown stays: the work begun on it is not lost.
                    fail(path, error);
                    return;
                }
                m_fullOf = load;
                if (m_previewOf != load) {
                    const QSize size = full.size();
                    commit(path, std::move(full), size);
                    return;
                }
                replacePixels(std::move(full));
            },
            Qt::QueuedConnection);
    });
}

void ImageProvider::showPreview(const QString &path, quint64 load, QSize natural, QImage pixels)
{
    // Too late when the full photo came first, or another load began.
    if (load != m_load || m_fullOf == load)
        return;
    // A sharper preview after the thumbnail: the photo stays as it is, its pixels improve.
    if (m_previewOf == load) {
        replacePixels(std::move(pixels));
        return;
    }
    if (commit(path, std::move(pixels), natural))
        m_previewOf = load;
}

void ImageProvider::replacePixels(QImage pixels)
{
    m_pyramid = std::make_shared<const ImagePyramid>(std::move(pixels));
    prepareLevels();
    Q_EMIT imagePixelsChanged();
}

void ImageProvider::setLoading(int change)
{
    const bool was = isLoading();
    m_loading += change;
    if (was != isLoading())
        Q_EMIT loadingChanged(isLoading());
}

void ImageProvider::waitUntilLoaded()
{
    QElapsedTimer timer;
    timer.start();
    while (isLoading() && timer.elapsed() < 60000) {
        m_decoder.waitForDone(20);
        QCoreApplication::processEvents();
    }
}

bool ImageProvider::commit(const QString &path, QImage pixels, QSize natural)
{
    const QSize fitted = fitSurfaceToWindow(natural, m_windowSize());
    if (fitted.isEmpty()) {
        fail(path, QStringLiteral("the window is too small to show it"));
        return false;
    }
    const ImageInfo info{fitted.width(), fitted.height(), natural.width(), natural.height(),
                         QFileInfo(path).fileName()};

    m_pyramid = std::make_shared<const ImagePyramid>(std::move(pixels));
    prepareLevels();
    const bool infoChanged = m_imageInfo != info;
    m_imageInfo = info;
    m_imagePath = QFileInfo(path).absoluteFilePath();
    const bool rotationChanged = m_imageRotation != 0.0;
    m_imageRotation = 0.0;

    if (infoChanged)
        Q_EMIT imageInfoChanged();
    Q_EMIT imageChanged();
    if (rotationChanged)
        Q_EMIT imageRotationChanged(m_imageRotation);
    return true;
}

void ImageProvider::prepareLevels()
{
    std::vector<int> levels = m_pyramid->keptLevelsToMake();
    if (levels.empty())
        return;
    m_levelMaker.start([this, levels = std::move(levels), full = m_pyramid->full(),
                        weak = std::weak_ptr<const ImagePyramid>(m_pyramid)] {
        giveWayToInterface();
        std::vector<QImage> made = ImagePyramid::makeLevels(full, 0, levels);
        // Back on the interface thread; this object outlives the job (its destructor waits).
        QMetaObject::invokeMethod(
            this,
            [this, levels, made = std::move(made), weak] {
                const auto pyramid = weak.lock();
                if (!pyramid)
                    return;
                for (std::size_t i = 0; i < made.size(); ++i)
                    pyramid->adopt(levels[i], made[i]);
                if (pyramid == m_pyramid && m_fullOf == m_load)
                    QTimer::singleShot(1000, this, [this, load = m_load] {
                        if (load == m_load)
                            returnFreedMemory();
                    });
            },
            Qt::QueuedConnection);
    });
}

void ImageProvider::returnFreedMemory()
{
#ifdef __GLIBC__
    // A moment after the photo is whole with its copies, its previews, the decoders' buffers,
    // the copies made on the way and the first frames are freed; the heaps would keep them
    // (12-20 MB). Costs a few milliseconds, once a photo.
    malloc_trim(0);
#endif
}

void ImageProvider::setImageRotation(double degrees)
{
    if (!std::isfinite(degrees) || degrees == m_imageRotation)
        return;
    m_imageRotation = degrees;
    Q_EMIT imageRotationChanged(m_imageRotation);
}

} // namespace duvuved
