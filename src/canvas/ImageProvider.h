#pragma once

#include "ImageInfo.h"

#include <QImage>
#include <QObject>
#include <QSizeF>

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
    // The inner size of the window, in window pixels, at the moment it is asked.
    using WindowSizeSource = std::function<QSizeF()>;

    explicit ImageProvider(QObject *parent = nullptr);
    ~ImageProvider() override;

    // The drawing surface registers the window it lives in; without one an image is not loaded.
    void setWindowSizeSource(WindowSizeSource source) { m_windowSize = std::move(source); }
    bool hasDrawingSurface() const { return bool(m_windowSize); }

    // Decodes the file and fits the drawing surface to 80 % of the window. A file that cannot
    // be decoded changes nothing; the reason goes to the diagnostic log. Returns whether the
    // image was loaded.
    bool handleImageLoad(const QString &path);
    void setImageRotation(double degrees);

    bool hasImage() const { return bool(m_pyramid); }
    // The photograph at its natural resolution, upright; null without an image.
    QImage image() const;
    // The photograph with its reduced copies; null without an image.
    std::shared_ptr<const ImagePyramid> imagePyramid() const { return m_pyramid; }
    const std::optional<ImageInfo> &imageInfo() const { return m_imageInfo; }
    double imageRotation() const { return m_imageRotation; }

Q_SIGNALS:
    void imageChanged();
    void imageInfoChanged();
    void imageRotationChanged(double degrees);

private:
    std::optional<QImage> decode(const QString &path) const;

    WindowSizeSource m_windowSize;
    std::shared_ptr<const ImagePyramid> m_pyramid;
    std::optional<ImageInfo> m_imageInfo;
    double m_imageRotation = 0.0;
};

} // namespace duvuved
