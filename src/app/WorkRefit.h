#pragma once

#include "canvas/ImageInfo.h"

#include <QObject>

#include <optional>

namespace duvuved {

class CanvasRefit;
class ImageProvider;
class LayerSystem;
class SelectionProvider;
class SpecimenProvider;

// Keeps the work in its place on the photograph when a photo is loaded over it. The drawing
// surface takes its size from the window at the moment a photo loads, so the same photo loaded
// again after the window was resized, or another photo, sits on a surface of another size:
// the selection, the specimens with their undo histories, the scale line and the gestures in
// progress all move with it, as saving on the one surface and loading on the other would
// move them. The gestures move first, so that none of them takes the moved work for a change.
// The work moves as soon as the photo's information changes, before the photo itself is
// announced to the rest of the window.
class WorkRefit : public QObject
{
    Q_OBJECT
public:
    WorkRefit(ImageProvider &image, LayerSystem &layers, SelectionProvider &selection,
              SpecimenProvider &specimens, QObject *parent = nullptr);

private:
    void imageInfoChanged();
    void refit(const CanvasRefit &refit);

    ImageProvider &m_image;
    LayerSystem &m_layers;
    SelectionProvider &m_selection;
    SpecimenProvider &m_specimens;
    // The photo the work's positions lie on.
    std::optional<ImageInfo> m_info;
};

} // namespace duvuved
