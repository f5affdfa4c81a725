#include "TestRegistry.h"
#include "tst_AnalysisFileFixtures.h"

#include "base/io/JsonText.h"
#include "files/AnalysisFileReader.h"
#include "files/AnalysisFileValidator.h"

#include <QTest>

#include <limits>

using namespace duvuved;

namespace {

QByteArray textOf(const nlohmann::ordered_json &file)
{
    return QByteArray::fromStdString(jsonText(file));
}

// A tilted frame on the 800 × 600 surface of smallAnalysis().
QuadratFrame tiltedFrame()
{
    QuadratFrame frame;
    frame.corners = {QPointF(250.125, 100.5), QPointF(530.75, 110.25), QPointF(600.5, 420.125),
                     QPointF(180.25, 400.75)};
    frame.sizeCm = QSizeF(31.62, 50);
    frame.measuresAreas = true;
    return frame;
}

bool near(QPointF a, QPointF b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

} // namespace

// The frame's corners, size and calibration are kept in the analysis file beside the
// rectangle, in the same relative positions as every other, and a file without them reads as
// every file did before.
class SavedFramePerspectiveTest : public QObject
{
    Q_OBJECT

private slots:
    void theFrameRoundTripsOnAnySurface()
    {
        AnalysisData data = smallAnalysis();
        data.quadratFrame = tiltedFrame();
        const QByteArray first = writeText(data, smallImage());
        QVERIFY(parsed(first).contains("quadratFrame"));
        QCOMPARE(QString::fromStdString(parsed(first)["quadratFrame"]["calibration"]), "frame");

        // Read on a larger surface, written there, read back on the first one.
        const AnalysisReadResult larger = readAnalysisFile(first, 1000, 750);
        QVERIFY(larger.ok());
        QVERIFY(larger.record->data.quadratFrame);
        QVERIFY(near(larger.record->data.quadratFrame->corners[2], QPointF(600.5, 420.125) * 1.25,
                     1e-9));
        AnalysisFileImage largerImage = smallImage();
        largerImage.displayWidth = 1000;
        largerImage.displayHeight = 750;
        const AnalysisReadResult back =
            readAnalysisFile(writeText(larger.record->data, largerImage), 800, 600);
        QVERIFY(back.ok());
        const QuadratFrame read = *back.record->data.quadratFrame;
        for (size_t i = 0; i < 4; ++i)
            QVERIFY(near(read.corners[i], tiltedFrame().corners[i], 1e-9));
        QCOMPARE(read.sizeCm, QSizeF(31.62, 50));
        QVERIFY(read.measuresAreas);
        QVERIFY(validateAnalysisData(*back.record).warnings.isEmpty());
    }

    // A file without a frame is written and read exactly as before.
    void aRectangleAloneIsUnchanged()
    {
        const QByteArray text = writeText(smallAnalysis(), smallImage());
        QVERIFY(!parsed(text).contains("quadratFrame"));
        const AnalysisReadResult read = readAnalysisFile(text, 800, 600);
        QVERIFY(read.ok());
        QVERIFY(!read.record->data.quadratFrame);
        QVERIFY(!read.record->quadratFrameUnusable);
        QVERIFY(!parsed(writeText(read.record->data, smallImage())).contains("quadratFrame"));
    }

    // A frame this program cannot use loads the rectangle without it and says why; the file
    // is not refused.
    void anUnusableFrameLoadsTheRectangle_data()
    {
        QTest::addColumn<QByteArray>("frame");
        const QByteArray size = R"("size": {"width": 31.62, "height": 31.62})";
        const auto corners = [](const char *third) {
            return QByteArray(R"("corners": [{"x": 0.2, "y": 0.2}, {"x": 0.8, "y": 0.2}, )") +
                   third + R"(, {"x": 0.2, "y": 0.8}])";
        };
        QTest::newRow("not convex") << "{" + corners(R"({"x": 0.3, "y": 0.3})") + ", " + size + "}";
        QTest::newRow("crossed") << QByteArray(
            R"({"corners": [{"x": 0.2, "y": 0.2}, {"x": 0.8, "y": 0.8}, )"
            R"({"x": 0.8, "y": 0.2}, {"x": 0.2, "y": 0.8}]})");
        QTest::newRow("three corners") << QByteArray(
            R"({"corners": [{"x": 0.2, "y": 0.2}, {"x": 0.8, "y": 0.2}, {"x": 0.8, "y": 0.8}]})");
        QTest::newRow("a corner not a number") << "{" + corners(R"({"x": "0.8", "y": 0.8})") + "}";
        QTest::newRow("size zero") << "{" + corners(R"({"x": 0.8, "y": 0.8})") +
                                          R"(, "size": {"width": 0, "height": 31.62}})";
        QTest::newRow("size negative") << "{" + corners(R"({"x": 0.8, "y": 0.8})") +
                                              R"(, "size": {"width": 31.62, "height": -1}})";
        QTest::newRow("unknown calibration")
            << "{" + corners(R"({"x": 0.8, "y": 0.8})") + R"(, "calibration": "laser"})";
        QTest::newRow("not an object") << QByteArray("[1, 2, 3, 4]");
    }
    void anUnusableFrameLoadsTheRectangle()
    {
        QFETCH(QByteArray, frame);
        nlohmann::ordered_json file = baseFile();
        file["quadratFrame"] = nlohmann::ordered_json::parse(frame.toStdString());
        const AnalysisReadResult read = readAnalysisFile(textOf(file), 800, 600);
        QVERIFY(read.ok());
        QVERIFY(!read.record->data.quadratFrame);
        QVERIFY(read.record->data.selectionArea);
        const AnalysisValidation validation = validateAnalysisData(*read.record);
        QVERIFY(validation.isValid);
        QStringList warnings;
        for (const AnalysisFileMessage &warning : validation.warnings)
            warnings.append(warning.id);
        QCOMPARE(warnings.count(QStringLiteral("analysis.validation.frameUnusable")), 1);
    }

    // Without a size or calibration, the frame is the standard quadrat measured by the scale
    // line.
    void aFrameWithoutSizeIsTheStandardQuadrat()
    {
        nlohmann::ordered_json file = baseFile();
        file["quadratFrame"] = nlohmann::ordered_json::parse(
            R"({"corners": [{"x": 0.25, "y": 0.2}, {"x": 0.75, "y": 0.2},)"
            R"( {"x": 0.8, "y": 0.8}, {"x": 0.2, "y": 0.8}]})");
        const AnalysisReadResult read = readAnalysisFile(textOf(file), 800, 600);
        QVERIFY(read.ok());
        QVERIFY(read.record->data.quadratFrame);
        QCOMPARE(read.record->data.quadratFrame->sizeCm, QSizeF(31.62, 31.62));
        QVERIFY(!read.record->data.quadratFrame->measuresAreas);
        QVERIFY(near(read.record->data.quadratFrame->corners[0], QPointF(200, 120), 1e-9));
    }

    // A reader passes by the members it does not know, as this program's readers before the
    // frame pass by `quadratFrame`.
    void membersNotKnownArePassedBy()
    {
        nlohmann::ordered_json file = baseFile();
        file["aMemberOfALaterProgram"] = {{"corners", {1, 2, 3}}, {"x", "y"}};
        const AnalysisReadResult read = readAnalysisFile(textOf(file), 800, 600);
        QVERIFY(read.ok());
        const AnalysisValidation validation = validateAnalysisData(*read.record);
        QVERIFY(validation.isValid);
        QVERIFY(validation.errors.isEmpty());
    }
};

DUVUVED_TEST(SavedFramePerspectiveTest)
#include "tst_SavedFramePerspective.moc"
