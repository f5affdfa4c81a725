#include "WorkRefit.h"

#include "canvas/ImageProvider.h"
#include "canvas/LayerSystem.h"
#include "categories/SelectionProvider.h"
#include "specimens/SpecimenProvider.h"

namespace duvuved {

WorkRefit::WorkRefit(ImageProvider &image, LayerSystem &layers, SelectionProvider &selection,
                     SpecimenProvider &specimens, QObject *parent)
    : QObject(parent), m_layers(layers), m_selection(selection), m_specimens(specimens)
{
    connect(&image, &ImageProvider::surfaceRefitted, this, &WorkRefit::refit);
}

void WorkRefit::refit(const CanvasRefit &refit)
{
    m_layers.refitGestures(refit);
    m_selection.refit(refit);
    m_specimens.refit(refit);
}

} // namespace duvuved
