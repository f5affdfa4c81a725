#pragma once

#include "ImageInfo.h"

#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

namespace duvuved {

class ImagePyramid;

// The photograph under analysis: its decoded pixels, what the analysis knows of it
// (ImageInfo) and the rotation it is drawn with.
class ImageProvider : public QObject
{
    Q_OBJECT
public:
    // Room for photos of 100 megapixels and their working copies, and no more: a file that
    // claims more is refused before anything is allocated.
    static constexpr int kAllocationLimitMb = 1024;
    // Photos up to this many pixels are decoded at once: it takes about as long as a frame or
    // two. Larger ones are decoded on a worker thread, a reduced preview first.
    static constexpr qint64 kDecodeAtOncePixels = 2'000'000;
    // The inner size of the window, in window pixels, at the moment it is asked.
    using WindowSizeSource = std::function<QSizeF()>;

    explicit ImageProvider(QObject *parent = nullptr);
    // Waits for the decoding and the copies in progress.
    ~ImageProvider() override;

    // The drawing surface registers the window it lives in; without one an image is not loaded.
    void setWindowSizeSource(WindowSizeSource source) { m_windowSize = std::move(source); }
    bool hasDrawingSurface() const { return bool(m_windowSize); }

    // Decodes the file and fits the drawing surface to 80 % of the window. A file that cannot
    // be decoded changes nothing: the reason goes to the diagnostic log and imageLoadFailed
    // tells the user's side. Returns whether the image was loaded.
    bool handleImageLoad(const QString &path);
    // The same without holding up the window: a large photo is decoded on a worker thread.
    // A preview comes first and is loaded as the photo (the surface, the fit and everything
    // known of the photo are the full photo's, from its header): the camera's thumbnail when
    // the file has one, then the photo decoded at an eighth of its size. The full pixels
    // replace it when they are decoded (imagePixelsChanged). A photo asked for later replaces
    // one still decoding.
    void loadImage(const QString &path);
    // Readies the image decoders on a worker thread: the first photo read in a run otherwise
    // waits for every image format the system has to be loaded (8 ms) before it starts.
    void prepareDecoders();
    // Whether a photo is being decoded on the worker.
    bool isLoading() const { return m_loading > 0; }
    // Runs the event loop until the photo being decoded is in (for tests and benchmarks).
    void waitUntilLoaded();
    void setImageRotation(double degrees);

    bool hasImage() const { return bool(m_pyramid); }
    // The photograph at its natural resolution, upright; null without an image. While a large
    // photo decodes, its preview.
    QImage image() const;
    // The photograph with its reduced copies; null without an image.
    std::shared_ptr<const ImagePyramid> imagePyramid() const { return m_pyramid; }
    const std::optional<ImageInfo> &imageInfo() const { return m_imageInfo; }
    // The file the photograph shown was read from; empty without an image.
    const QString &imagePath() const { return m_imagePath; }
    double imageRotation() const { return m_imageRotation; }

Q_SIGNALS:
    void imageChanged();
    // The same photo, sharper: its full pixels replaced its preview.
    void imagePixelsChanged();
    void imageInfoChanged();
    void imageRotationChanged(double degrees);
    // A photo could not be read (`fileName` is the file's name, without its folder); the image
    // shown, if any, stays.
    void imageLoadFailed(const QString &fileName);
    void loadingChanged(bool loading);

private:
    // Loads `pixels` (the photo, or its preview) as the photo of `path`, of `natural` size.
    // Shows a reduced version of the photo of load `load` while it decodes: the first one
    // as the photo, a later sharper one in its place.
    void showPreview(const QString &path, quint64 load, QSize natural, QImage pixels);
    // The photo's pixels replaced by sharper ones of the same photo.
    void replacePixels(QImage pixels);
    bool commit(const QString &path, QImage pixels, QSize natural);
    void fail(const QString &path, const QString &reason);
    void decodeInBackground(const QString &path, quint64 load);
    void setLoading(int change);
    // Makes the reduced copies the photo keeps on a worker thread; they join it when made.
    void prepareLevels();
    // Gives the memory the heaps keep back to the system, once a photo is loaded.
    void returnFreedMemory();

    WindowSizeSource m_windowSize;
    std::shared_ptr<const ImagePyramid> m_pyramid;
    std::optional<ImageInfo> m_imageInfo;
    QString m_imagePath;
    double m_imageRotation = 0.0;
    quint64 m_load = 0; // counts the loads asked for: a late result of an earlier one is dropped
    quint64 m_previewOf = 0; // the load whose preview is the photo shown
    quint64 m_fullOf = 0;    // the load whose full photo came
    int m_loading = 0;
    QThreadPool m_decoder;
    QThreadPool m_levelMaker;
};

} // namespace duvuved
