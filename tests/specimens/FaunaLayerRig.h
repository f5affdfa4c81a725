#pragma once

#include "ScreenView.h"
#include "tst_SpecimenFixture.h"

#include "canvas/AnalysisCanvas.h"
#include "canvas/ImageProvider.h"
#include "canvas/ZoomProvider.h"
#include "specimens/fauna/FaunaLayer.h"
#include "specimens/fauna/FaunaLayerFeed.h"
#include "specimens/fauna/FaunaMarkerPainter.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>

namespace duvuved::test {

// A real canvas showing the fauna layer of a real store. By default a uniform grey 800 × 600
// photo in a 1000 × 750 window gives an 800 × 600 surface; the canvas widget is 800 × 700, so
// the surface shows one to one with bands of 50 px above and below it: canvas point (x, y) is
// widget pixel (x, y + 50) at zoom 1. A ScreenView opens the photo in other windows.
struct FaunaLayerRig : StoreFixture
{
    static inline const QColor kPhoto{200, 200, 200};

    ImageProvider image;
    ZoomProvider zoom;
    QTemporaryDir dir;
    QWidget window;
    AnalysisCanvas *canvas = nullptr;
    FaunaLayerFeed *feed = nullptr;

    explicit FaunaLayerRig(const ScreenView &view = {})
    {
        window.resize(view.window);
        canvas = new AnalysisCanvas(messages, image, zoom, &window);
        canvas->setGeometry(view.canvas);
        feed = new FaunaLayerFeed(canvas->layerSystem(), store);
        window.show();
        QImage photo(view.photo, QImage::Format_RGB32);
        photo.fill(kPhoto);
        const QString path = dir.filePath(QStringLiteral("station.png"));
        if (!photo.save(path) || !image.handleImageLoad(path))
            qFatal("cannot load the test photo");
        settleView(window, *canvas, zoom, view);
        store.setAnalysisMode(AnalysisMode::Fauna);
        setStep(WorkflowStep::SpeciesSelected);
    }

    void setStep(WorkflowStep step)
    {
        canvas->setLayerInputs({AnalysisMode::Fauna, step, false,
                                store.specimenCount(SpecimenType::Fauna) > 0, false});
    }
    // Chooses the first built-in fauna group and its first species.
    void chooseSpecies()
    {
        const SpeciesGroup group = builtInGroup(QStringLiteral("fauna"));
        store.setSelectedGroupId(group.id);
        store.setSelectedSpeciesId(builtInSpeciesOf(group).id);
    }

    FaunaLayer *layer() const { return feed->faunaLayer(); }
    const FaunaMarkerPainter &painter() const { return feed->painter(); }

    QPoint at(QPointF canvasPoint) const
    {
        const QPointF surface = zoom.panOffset() + zoom.zoomLevel() * canvasPoint;
        const QPointF widget = canvas->mapping().mapFromSurface(surface);
        return QPoint(qRound(widget.x()), qRound(widget.y()));
    }
    void click(QPointF point) { QTest::mouseClick(canvas, Qt::LeftButton, {}, at(point)); }
    void hover(QPointF point)
    {
        const QPointF local(at(point));
        QMouseEvent move(QEvent::MouseMove, local, canvas->mapTo(&window, local),
                         canvas->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    }

    QImage frame() { return canvas->grab().toImage(); }
    QColor pixel(const QImage &frame, QPointF canvasPoint) const
    {
        return frame.pixelColor(at(canvasPoint));
    }
};

} // namespace duvuved::test
