#pragma once

#include "ScreenView.h"
#include "tst_SpecimenFixture.h"

#include "canvas/AnalysisCanvas.h"
#include "canvas/ImageProvider.h"
#include "canvas/LayerKeyEvent.h"
#include "canvas/LayerMouseEvent.h"
#include "canvas/LayerSystem.h"
#include "canvas/ZoomProvider.h"
#include "specimens/flora/FloraLayer.h"
#include "specimens/flora/FloraLayerFeed.h"
#include "specimens/scale/ScaleCalibrationLayer.h"
#include "specimens/scale/ScaleLayerFeed.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QObject>
#include <QTemporaryDir>
#include <QWidget>

namespace duvuved::test {

// A real canvas showing the flora and scale layers of a real store in flora mode. By default a
// uniform grey 800 × 600 photo in a 1000 × 750 window gives an 800 × 600 surface; the canvas
// widget is 800 × 700, so canvas point (x, y) is widget pixel (x, y + 50) at zoom 1. A
// ScreenView opens the photo in other windows. The layer table's
// inputs follow the store as the workflow would: the step from the calibration, the template
// and the flora count, and the scale drawing flag.
struct FloraLayerRig : StoreFixture
{
    static inline const QColor kPhoto{200, 200, 200};

    ImageProvider image;
    ZoomProvider zoom;
    QTemporaryDir dir;
    QWidget window;
    AnalysisCanvas *canvas = nullptr;
    FloraLayerFeed *floraFeed = nullptr;
    ScaleLayerFeed *scaleFeed = nullptr;
    QObject context;

    explicit FloraLayerRig(const ScreenView &view = {})
    {
        window.resize(view.window);
        canvas = new AnalysisCanvas(messages, image, zoom, &window);
        canvas->setGeometry(view.canvas);
        floraFeed = new FloraLayerFeed(canvas->layerSystem(), store);
        scaleFeed = new ScaleLayerFeed(canvas->layerSystem(), store);
        window.show();
        QImage photo(view.photo, QImage::Format_RGB32);
        photo.fill(kPhoto);
        const QString path = dir.filePath(QStringLiteral("station.png"));
        if (!photo.save(path) || !image.handleImageLoad(path))
            qFatal("cannot load the test photo");
        settleView(window, *canvas, zoom, view);
        store.setAnalysisMode(AnalysisMode::Flora);
        const auto follow = [this] { sync(); };
        QObject::connect(&store, &SpecimenProvider::currentSpecimenChanged, &context, follow);
        QObject::connect(&store, &SpecimenProvider::scaleCalibrationChanged, &context, follow);
        QObject::connect(&store, &SpecimenProvider::isDrawingScaleChanged, &context, follow);
        QObject::connect(&store, &SpecimenProvider::specimensChanged, &context, follow);
        sync();
    }

    WorkflowStep step() const
    {
        if (!store.scaleCalibration().isCalibrated)
            return WorkflowStep::ImageLoaded;
        if (!store.currentSpecimen())
            return WorkflowStep::ScaleCalibrated;
        return store.specimenCount(SpecimenType::Flora) > 0 ? WorkflowStep::AnalysisComplete
                                                            : WorkflowStep::FloraSpeciesSelected;
    }
    void sync()
    {
        canvas->setLayerInputs({AnalysisMode::Flora, step(), store.isDrawingScale(), false,
                                store.specimenCount(SpecimenType::Flora) > 0});
    }

    // Chooses the first built-in flora group and its first species.
    void chooseSpecies()
    {
        const SpeciesGroup group = builtInGroup(QStringLiteral("flora"));
        store.setSelectedGroupId(group.id);
        store.setSelectedSpeciesId(builtInSpeciesOf(group).id);
    }
    // Calibrated and a species chosen: ready to draw with `tool`.
    void readyToDraw(DrawingTool tool, double pixels = 632.4, double length = 31.62)
    {
        calibrate(store, pixels, length);
        chooseSpecies();
        store.setDrawingTool(tool);
    }

    FloraLayer *flora() const { return floraFeed->floraLayer(); }
    EditingController &editing() const { return floraFeed->gesture().editing; }
    ScaleCalibrationLayer *scale() const { return scaleFeed->scaleLayer(); }

    QPoint at(QPointF canvasPoint) const
    {
        const QPointF surface = zoom.panOffset() + zoom.zoomLevel() * canvasPoint;
        const QPointF widget = canvas->mapping().mapFromSurface(surface);
        return QPoint(qRound(widget.x()), qRound(widget.y()));
    }
    // The canvas point under a widget pixel, under the current zoom and pan.
    QPointF canvasAt(QPoint widgetPoint) const
    {
        return (canvas->mapping().mapToSurface(QPointF(widgetPoint)) - zoom.panOffset()) /
               zoom.zoomLevel();
    }
    void press(QPointF point, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(canvas, Qt::LeftButton, modifiers, at(point));
    }
    void release(QPointF point, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseRelease(canvas, Qt::LeftButton, modifiers, at(point));
    }
    void move(QPointF point, bool held = true, Qt::KeyboardModifiers modifiers = {})
    {
        const QPointF local(at(point));
        const Qt::MouseButtons buttons = held ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(QEvent::MouseMove, local, canvas->mapTo(&window, local),
                          canvas->mapToGlobal(local), Qt::NoButton, buttons, modifiers);
        QApplication::sendEvent(canvas, &event);
    }
    void click(QPointF point, Qt::KeyboardModifiers modifiers = {})
    {
        press(point, modifiers);
        release(point, modifiers);
    }
    // Two clicks well within the double-click delay.
    void doubleClick(QPointF point)
    {
        click(point);
        click(point);
    }
    // Press, a move to every point, release at the last.
    void drag(QPointF from, const QList<QPointF> &through, Qt::KeyboardModifiers modifiers = {})
    {
        press(from, modifiers);
        for (const QPointF &point : through)
            move(point, true, modifiers);
        release(through.isEmpty() ? from : through.last(), modifiers);
    }
    void key(Qt::Key key) { QTest::keyClick(&window, key); }

    QImage frame() { return canvas->grab().toImage(); }
};

// A square of `side` with its top left corner at (`left`, `top`).
inline QList<QPointF> square(double left, double top, double side)
{
    return {{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}};
}

// The flora specimen recorded last.
inline const Specimen &lastFlora(const FloraLayerRig &rig)
{
    return rig.store.specimens().last();
}

} // namespace duvuved::test
