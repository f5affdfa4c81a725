/*
 * Watches the photo's information and, when it changes from one known photo to another, moves the
 * gestures, specimens, selection, frame and start position. They all move by the CanvasRefit
 * computed between the old and the new information.
 */
#include "WorkRefit.h"

#include "canvas/CanvasRefit.h"
#include "canvas/ImageProvider.h"
#include "canvas/LayerSystem.h"
#include "categories/SelectionProvider.h"
#include "categories/SelectionRefit.h"
#include "specimens/SpecimenProvider.h"

#include <utility>

namespace duvuved {

WorkRefit::WorkRefit(ImageProvider &image, LayerSystem &layers, SelectionProvider &selection,
                     SpecimenProvider &specimens, QObject *parent)
    : QObject(parent), m_image(image), m_layers(layers), m_selection(selection),
      m_specimens(specimens), m_info(image.imageInfo())
{
    connect(&image, &ImageProvider::imageInfoChanged, this, &WorkRefit::imageInfoChanged);
}

void WorkRefit::imageInfoChanged()
{
    // The stored information is replaced in every case. A change from no photo or to no photo only
    // records the new one and moves nothing, and when CanvasRefit::between gives nothing the work
    // stays where it is.
    const std::optional<ImageInfo> before = std::exchange(m_info, m_image.imageInfo());
    if (before && m_info)
        if (const std::optional<CanvasRefit> refit = CanvasRefit::between(*before, *m_info))
            this->refit(*refit);
}

void WorkRefit::refit(const CanvasRefit &refit)
{
    m_layers.refitGestures(refit);
    // The calibration through the frame moves with the specimens, before the frame it
    // follows: the frame then arrives where the calibration already is.
    m_specimens.refit(refit);
    if (const std::optional<SelectionArea> &selection = m_selection.selection())
        m_selection.setSelection(refitSelection(*selection, refit));
    if (std::optional<QuadratFrame> frame = m_selection.frame()) {
        for (QPointF &corner : frame->corners)
            corner = refit.point(corner);
        m_selection.setFrame(frame);
    }
    // The start position is mapped even when there is no selection or frame.
    m_selection.setStartPos(refit.point(m_selection.startPos()));
}

} // namespace duvuved
