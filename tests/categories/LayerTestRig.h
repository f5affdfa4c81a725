#pragma once

#include "ColorNear.h"

#include "ScreenView.h"
#include "base/Messages.h"
#include "canvas/AnalysisCanvas.h"
#include "canvas/ImageProvider.h"
#include "canvas/ZoomProvider.h"
#include "categories/CategoriesLayerFeed.h"
#include "categories/CategoryProvider.h"
#include "categories/GridEvents.h"
#include "categories/GridLayer.h"
#include "categories/GridProvider.h"
#include "categories/HistoryProvider.h"
#include "categories/SelectionLayer.h"
#include "categories/SelectionProvider.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace duvuved::test {

// A real canvas fed by real holders. By default a uniform grey 800 × 600 photo in a
// 1000 × 750 window gives an 800 × 600 surface; the canvas widget is 800 × 700, so the surface
// shows one to one with bands of 50 px above and below it: canvas point (x, y) is widget pixel
// (x, y + 50) at zoom 1. A ScreenView opens the photo in other windows.
struct LayerTestRig
{
    static inline const QColor kPhoto{200, 200, 200};

    // Holders first: they outlive the window and its layers.
    Messages messages;
    ImageProvider image;
    ZoomProvider zoom;
    SelectionProvider selection;
    GridProvider grid;
    CategoryProvider categories;
    HistoryProvider history{categories};
    GridEvents gridEvents;
    QTemporaryDir dir;
    QWidget window;
    AnalysisCanvas *canvas = nullptr;
    CategoriesLayerFeed *feed = nullptr;
    // Where the pointer is, widget pixels of the canvas.
    QPoint pointer;

    explicit LayerTestRig(WorkflowStep step, const ScreenView &view = {})
    {
        messages.load(QStringLiteral("en"));
        window.resize(view.window);
        canvas = new AnalysisCanvas(messages, image, zoom, &window);
        canvas->setGeometry(view.canvas);
        feed = new CategoriesLayerFeed(canvas->layerSystem(), selection, grid, categories, history,
                                       gridEvents);
        window.show();
        QImage photo(view.photo, QImage::Format_RGB32);
        photo.fill(kPhoto);
        const QString path = dir.filePath(QStringLiteral("station.png"));
        if (!photo.save(path) || !image.handleImageLoad(path))
            qFatal("cannot load the test photo");
        settleView(window, *canvas, zoom, view);
        setStep(step);
    }

    void setStep(WorkflowStep step) { canvas->setLayerInputs({AnalysisMode::Categories, step}); }

    SelectionLayer *selectionLayer() { return feed->selectionLayer(); }
    GridLayer *gridLayer() { return feed->gridLayer(); }

    // Canvas space to widget pixels, under the current zoom and pan.
    QPoint at(QPointF canvasPoint) const
    {
        const QPointF surface = zoom.panOffset() + zoom.zoomLevel() * canvasPoint;
        const QPointF widget = canvas->mapping().mapFromSurface(surface);
        return QPoint(qRound(widget.x()), qRound(widget.y()));
    }

    void press(QPointF point)
    {
        pointer = at(point);
        QTest::mousePress(canvas, Qt::LeftButton, {}, pointer);
    }
    // A move with the left button held (QTest::mouseMove carries no buttons).
    void dragTo(QPointF point) { sendMove(at(point), Qt::LeftButton); }
    void hover(QPointF point) { sendMove(at(point), Qt::NoButton); }
    void release(QPointF point)
    {
        pointer = at(point);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, pointer);
    }
    void drag(QPointF from, const QList<QPointF> &path)
    {
        press(from);
        for (const QPointF &point : path)
            dragTo(point);
        release(path.isEmpty() ? from : path.last());
    }
    // Drags out past the widget's left edge, which ends the press there.
    void leaveSurface(int widgetY)
    {
        sendMove(QPoint(-5, widgetY), Qt::LeftButton);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(-5, widgetY));
    }
    void sendMove(QPoint widgetPoint, Qt::MouseButtons buttons)
    {
        pointer = widgetPoint;
        QMouseEvent move(
            QEvent::MouseMove, QPointF(widgetPoint), canvas->mapTo(&window, QPointF(widgetPoint)),
            canvas->mapToGlobal(QPointF(widgetPoint)), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    }

    QImage frame() { return canvas->grab().toImage(); }
    QColor pixel(const QImage &frame, QPointF canvasPoint) const
    {
        return frame.pixelColor(at(canvasPoint));
    }
};

} // namespace duvuved::test
