#include "TestRegistry.h"

#include "E2eSession.h"

#include "app/UnsavedPrompt.h"
#include "app/UnsavedWork.h"
#include "app/sidepanel/PanelFooter.h"
#include "files/AnalysisFileWriter.h"
#include "files/AnalysisGatherer.h"
#include "files/SaveLoadHolders.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"
#include "specimens/geometry/ShapePath.h"

#include <QDir>
#include <QFile>
#include <QLineF>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace duvuved;
using namespace duvuved::test;

namespace {

using Json = nlohmann::ordered_json;

// The analysis as a save would write it now: every position relative to the photo.
Json savedForm(E2eSession &session)
{
    AppState &state = session.state();
    const SaveLoadHolders holders{state.messages(),   state.toasts(),    state.workflow(),
                                  state.image(),      state.selection(), state.grid(),
                                  state.categories(), state.species(),   state.specimens()};
    const ImageInfo info = *state.image().imageInfo();
    const AnalysisFileImage image{info.filename, double(info.naturalWidth),
                                  double(info.naturalHeight), double(info.width),
                                  double(info.height)};
    const AnalysisWriteResult written = analysisFileText(
        gatherAnalysisData(holders, QStringLiteral("station"), QSizeF(info.width, info.height)),
        image, [] { return QStringLiteral("2025-01-01T00:00:00.000Z"); });
    return Json::parse(written.text.toStdString());
}

// Where two saved forms differ by more than 1e-9 in a position or a size, or at all elsewhere;
// empty when they agree. The display size is the surface's and is left out.
QString difference(const Json &a, const Json &b, const QString &where = {})
{
    if (a.is_number() && b.is_number())
        return std::abs(a.get<double>() - b.get<double>()) <= 1e-9 ? QString() : where;
    if (a.is_string() && b.is_string() && where.endsWith(QLatin1String("/path"))) {
        const QList<QPointF> first = parsePath(QString::fromStdString(a.get<std::string>()));
        const QList<QPointF> second = parsePath(QString::fromStdString(b.get<std::string>()));
        if (first.size() != second.size())
            return where;
        for (qsizetype i = 0; i < first.size(); ++i)
            if (std::abs(first[i].x() - second[i].x()) > 1e-9 ||
                std::abs(first[i].y() - second[i].y()) > 1e-9)
                return where + QStringLiteral(" vertex %1").arg(i);
        return {};
    }
    if (a.type() != b.type() || a.size() != b.size())
        return where;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (it.key() == "imageMetadata")
                continue;
            if (!b.contains(it.key()))
                return where + u'/' + QString::fromStdString(it.key());
            const QString found = difference(it.value(), b.at(it.key()),
                                             where + u'/' + QString::fromStdString(it.key()));
            if (!found.isEmpty())
                return found;
        }
        return {};
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (const QString found = difference(a[i], b[i], where + u'/' + QString::number(i));
                !found.isEmpty())
                return found;
        return {};
    }
    return a == b ? QString() : where;
}

// A saved analysis with a selection, fauna markers, the four outlines and a scale line, made for
// the photo `photoName`.
QString writeAnalysis(const QString &folder, const QString &photoName)
{
    QFile source(QDir::cleanPath(
        QStringLiteral(DUVUVED_TEST_DATA "/../../files/data/analysis/small-analysis.json")));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    Json analysis = Json::parse(source.readAll().toStdString());
    analysis["imageFilename"] = photoName.toStdString();
    // Any load starts the photo unturned; the work compared is the work on an unturned photo.
    analysis["imageRotation"] = 0;
    Json marker = analysis["specimens"][0];
    marker["id"] = "6f0c6a57-3f1e-4c3a-9d59-0d1e2f3a4b5c";
    marker["roiIndex"] = 2;
    marker["coordinates"]["points"] = Json::array({{{"x", 0.875}, {"y", 0.3125}}});
    analysis["specimens"].push_back(marker);
    const QString path = folder + QStringLiteral("/analysis.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QByteArray::fromStdString(analysis.dump(2)));
    return path;
}

} // namespace

// The photo loaded in a small window, the window enlarged, an analysis loaded, then the same
// photo loaded again with "Replace image": the photo takes a larger surface, and every position
// of the work stays where it was on the photo and on the screen.
class PhotoReplaceSessionTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void replacedPhotoKeepsTheWorkInPlace()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("quadrat_07.png"));
        QVERIFY(patternPhoto(1600, 1200).save(photo));
        const QString analysis = writeAnalysis(dir.path(), QStringLiteral("quadrat_07.png"));
        QVERIFY(!analysis.isEmpty());

        E2eSession session;
        QVERIFY(session.isRunning());
        session.window().resize(800, 600);
        QTRY_COMPARE(session.window().size(), QSize(800, 600));
        QVERIFY(session.loadPhoto(photo));
        QCOMPARE(session.state().image().imageInfo()->width, 640);

        session.window().resize(1600, 1000);
        QTRY_COMPARE(session.window().size(), QSize(1600, 1000));
        session.dialogs().answerOpen(FileDialogs::Result::chosen(analysis));
        QTest::mouseClick(session.main().sidePanel()->footer()->loadButton(), Qt::LeftButton);
        SpecimenProvider &store = session.state().specimens();
        QCOMPARE(store.specimenCount(SpecimenType::Fauna), 2);
        // A step to undo later: the second marker taken away.
        const Specimen second = store.recordedSpecimens(SpecimenType::Fauna)[1]->value();
        store.removeSpecimen(second.id);
        const Json before = savedForm(session);
        const QPointF marker =
            std::get<QList<QPointF>>(
                store.recordedSpecimens(SpecimenType::Fauna)[0]->value().coordinates)
                .first();
        const QPointF onScreen = session.canvas().mapping().mapFromSurface(marker);

        // "Replace image" is the same button, with the same photo.
        // With a step not yet saved the unsaved-work prompt comes first; the user goes on
        // without saving. The old photo stays shown while the new one decodes.
        QVERIFY(session.loadPhoto(photo));
        UnsavedPrompt *prompt = session.window().unsavedWork()->prompt();
        QTRY_VERIFY(prompt->isVisible());
        QTest::mouseClick(prompt->dontSaveButton(), Qt::LeftButton);
        QTRY_COMPARE(session.state().image().imageInfo()->width, 1066);

        const Json after = savedForm(session);
        QVERIFY2(difference(before, after).isEmpty(), qPrintable(difference(before, after)));
        const QPointF movedMarker =
            std::get<QList<QPointF>>(
                store.recordedSpecimens(SpecimenType::Fauna)[0]->value().coordinates)
                .first();
        const QPointF movedOnScreen = session.canvas().mapping().mapFromSurface(movedMarker);
        QVERIFY2(QLineF(onScreen, movedOnScreen).length() <= 1,
                 qPrintable(QStringLiteral("(%1, %2) became (%3, %4)")
                                .arg(onScreen.x())
                                .arg(onScreen.y())
                                .arg(movedOnScreen.x())
                                .arg(movedOnScreen.y())));

        // The undo history moved with the work: the marker taken away comes back in its place,
        // and the analysis is then the one loaded, saved as it was.
        store.setAnalysisMode(AnalysisMode::Fauna);
        store.undo();
        QCOMPARE(store.specimenCount(SpecimenType::Fauna), 2);
        const Json undone = savedForm(session);
        QCOMPARE(undone["specimens"].size(), std::size_t(5));
        const Json &restored = undone["specimens"][1]["coordinates"]["points"][0];
        QVERIFY(std::abs(restored["x"].get<double>() - 0.875) < 1e-9);
        QVERIFY(std::abs(restored["y"].get<double>() - 0.3125) < 1e-9);
        QVERIFY(!session.window().unsavedWork()->isUnsaved());
    }
};

DUVUVED_TEST(PhotoReplaceSessionTest)
#include "tst_PhotoReplaceSession.moc"
