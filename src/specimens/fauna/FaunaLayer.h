#pragma once

#include "FaunaMark.h"
#include "canvas/BaseLayer.h"
#include "specimens/Specimen.h"
#include "specimens/SpecimenTemplate.h"

#include <QList>
#include <QPointF>
#include <QRegion>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace duvuved {

class DrawingSurface;
class FaunaMarkerPainter;

// The fauna specimens on the canvas: a numbered disc in the group's colour on every marked
// animal, the label of the one under the pointer, and clicks that mark an animal with the chosen
// species or remove the marker clicked. Each click is one undo step. The layer keeps a copy of
// the store's specimens and template, which its feed sets on every change, and changes the store
// only through the callbacks it was made with. Its one state of its own is the hovered
// specimen, which lasts until the next mouse move, the pointer leaving or the next layer.
class FaunaLayer : public BaseLayer
{
public:
    struct State
    {
        QList<Specimen> specimens;
        std::optional<SpecimenTemplate> currentSpecimen;
    };
    struct Callbacks
    {
        std::function<void(const Specimen &)> addSpecimen;
        std::function<void(const QString &)> removeSpecimen;
        std::function<void()> beginBatchUpdate;
        std::function<void()> endBatchUpdate;
        // The part of the widget to paint again; empty for all of it.
        std::function<void(const QRegion &)> requestRedraw;
    };

    // `painter` keeps the markers' pixels between frames; null gives the layer one of its own.
    FaunaLayer(State state, Callbacks callbacks,
               std::shared_ptr<FaunaMarkerPainter> painter = nullptr);

    void setState(State state);
    const State &state() const { return m_state; }

    // A fauna template with species, group, group identifier and colour, all non-empty.
    bool canAddSpecimens() const;
    // The fauna specimen under a window position in the view of `context`, searched from the
    // latest; none when none.
    std::optional<Specimen> getSpecimenAtCoords(double clientX, double clientY,
                                                const RenderContext &context) const;
    // The hovered specimen's identifier; empty when none.
    const QString &hoveredSpecimenId() const { return m_hoveredId; }

    // Also while there is a marker to remove or a species to mark, whatever the table says.
    bool capturesMouseEvents() const override;
    void draw(const RenderContext &context) override;
    bool onMouseDown(const LayerMouseEvent &event, const RenderContext &context) override;
    bool onMouseMove(const LayerMouseEvent &event, const RenderContext &context) override;
    bool onMouseUp(const LayerMouseEvent &event, const RenderContext &context) override;
    void onPointerLeave() override;

private:
    void setHovered(const QString &id);
    bool hasFaunaSpecimens() const;

    State m_state;
    QList<FaunaMark> m_marks;
    Callbacks m_callbacks;
    std::shared_ptr<FaunaMarkerPainter> m_painter;
    QString m_hoveredId;
};

} // namespace duvuved
