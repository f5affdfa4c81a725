#pragma once

#include "BenchCommon.h"

#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "canvas/AnalysisCanvas.h"
#include "canvas/ImageProvider.h"
#include "canvas/LayerSystem.h"
#include "canvas/ZoomProvider.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRegion>
#include <QScrollArea>
#include <QTemporaryDir>

#include <cstdio>

namespace duvuved::bench {

// Draws off the screen unless the caller chose a platform, before the application starts.
struct OffscreenUnlessChosen
{
    OffscreenUnlessChosen()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

// The French texts, loaded before anything that reads them is made.
struct FrenchMessages : Messages
{
    FrenchMessages() { load(QStringLiteral("fr")); }
};

// What the specimen benchmarks set up alike: the application, the French texts, the species
// catalogue, the specimen store and a 1600 × 1000 canvas that shows a 6000 × 4000 photo, with a
// specimen list in a 420 × 1000 window beside it. Layer feeds go onto the canvas between the making
// and `showPhoto`, as the window adds them before it is shown.
class SpecimenBench
{
public:
    SpecimenBench(int &argc, char **argv)
        : app(argc, argv), language(messages), species(language), store(species),
          canvas(messages, image, zoom)
    {
    }

    // Shows the canvas and loads the photo into it, its reduced copies made.
    void showPhoto()
    {
        std::printf("Generating a 6000 x 4000 JPEG photo...\n");
        const QString photoPath = writeBenchPhoto(m_dir.path());
        canvas.resize(1600, 1000);
        canvas.show();
        waitExposed(canvas);
        if (!image.handleImageLoad(photoPath))
            qFatal("cannot load the benchmark photo");
        // The remaining reduced copies of the photo are made in the event loop.
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Shows `list` (which the window takes) beside the canvas.
    void showList(QWidget *list)
    {
        listWindow.setWidget(list);
        listWindow.setWidgetResizable(true);
        listWindow.resize(420, 1000);
        listWindow.show();
        waitExposed(listWindow);
    }

    // Flora mode with a scale of 100 pixels for the reference length.
    void calibrateFlora()
    {
        store.setAnalysisMode(AnalysisMode::Flora);
        ScaleCalibration calibration;
        calibration.pixelLength = 100;
        calibration.isCalibrated = true;
        store.setScaleCalibration(calibration);
    }

    // A specimen of `kind` in `group`, numbered `number`, with no coordinates yet.
    static Specimen specimenOf(SpecimenType type, const QString &id, const SpeciesGroup &group,
                               const Species &kind, int number)
    {
        Specimen specimen;
        specimen.id = id;
        specimen.type = type;
        specimen.speciesName = kind.name;
        specimen.speciesId = *kind.id;
        specimen.group = group.name;
        specimen.groupId = *group.id;
        specimen.groupColor = group.color;
        specimen.roiIndex = number;
        return specimen;
    }

    // A pointer event at a point of the photo's surface, delivered straight to the canvas.
    void sendMouse(QEvent::Type type, QPointF surfacePoint, Qt::MouseButton button,
                   Qt::MouseButtons held)
    {
        const QPointF at =
            canvas.mapping().mapFromSurface(zoom.panOffset() + zoom.zoomLevel() * surfacePoint);
        QMouseEvent event(type, at, at, canvas.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &event);
    }

    // From now on, what the layers ask to paint again gathers in `asked` and `askedAll`.
    void watchRedraws()
    {
        QObject::connect(&canvas.layerSystem(), &LayerSystem::redrawAreaRequested,
                         [this](const QRegion &area) { asked += area; });
        QObject::connect(&canvas.layerSystem(), &LayerSystem::redrawRequested,
                         [this] { askedAll = true; });
    }

    // Paints what the layers asked for (the whole canvas when they asked for all), then forgets.
    void paintAsked()
    {
        if (askedAll || asked.isEmpty())
            canvas.repaint();
        else
            canvas.repaint(asked);
        asked = QRegion();
        askedAll = false;
    }

    // Lays out and paints the list as the event loop would after a change.
    void settleList()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        listWindow.repaint();
    }

private:
    OffscreenUnlessChosen m_platform;
    QTemporaryDir m_dir;

public:
    QApplication app;
    FrenchMessages messages;
    LanguageProvider language;
    SpeciesProvider species;
    SpecimenProvider store;
    ImageProvider image;
    ZoomProvider zoom;
    AnalysisCanvas canvas;
    QScrollArea listWindow;
    QRegion asked;
    bool askedAll = false;
};

} // namespace duvuved::bench
