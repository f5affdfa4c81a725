/*
 * Tests the image-and-station section of the side panel over real message, image, workflow and
 * category holders, with the file dialog swapped for a lambda so that uploads can be scripted.
 * Each test builds a fresh fixture, drives the section by mouse and keys through QTest, and checks
 * the holders' state and signals. The step set on the WorkflowProvider decides the upload button's
 * text, whether the station field takes input and which help line it shows. Station text flows
 * both ways between the field and CategoryProvider, one change per keystroke, and is capped at
 * kMaxNameLength. Language switches reload Messages and wait for the texts with QTRY.
 */
#include "TestRegistry.h"

#include "app/sections/ImageFileChooser.h"
#include "app/sections/ImageStationSection.h"
#include "base/Messages.h"
#include "base/TextBounds.h"
#include "base/WorkflowProvider.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/TextField.h"
#include "canvas/ImageProvider.h"
#include "categories/CategoryProvider.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace duvuved;

namespace {

// The section in a shown window over real holders; the file chooser answers from `chosen`
// and counts how often it was asked.
struct ImageSectionFixture
{
    Messages messages;
    // Receives each file the section loads; tests read hasImage, imageInfo and its imageChanged
    // and imageInfoChanged signals.
    ImageProvider image;
    WorkflowProvider workflow;
    CategoryProvider categories;
    QWidget window;
    ImageStationSection *section = nullptr;
    // What the stub chooser returns; an empty string acts as a cancelled dialog, as
    // cancellingChangesNothing relies on.
    QString chosen;
    // Counts every call of the chooser, cancelled or not, so tests can tell a click that reached
    // the chooser from one that did not.
    int chooserCalls = 0;

    ImageSectionFixture()
    {
        // French is loaded first, so every expected string below is French until a test loads "en"
        // itself.
        messages.load(QStringLiteral("fr"));
        // The image holder gets a fixed 1000 by 800 size source, so each run loads against the
        // same window size.
        image.setWindowSizeSource([] { return QSizeF(1000, 800); });
        // The section is made without a parent; adding it to the window's layout reparents it, so
        // the window owns and deletes it.
        section = new ImageStationSection(messages, image, workflow, categories);
        // The lambda reads `chosen` when the button is clicked, not when it is installed, so a
        // test may change the answer between clicks.
        section->setImageFileChooser([this] {
            ++chooserCalls;
            return chosen;
        });
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(section);
        // The window is shown so the section's widgets are visible and take the clicks and keys
        // the tests send.
        window.resize(420, 300);
        window.show();
    }

    ActionButton *upload() const { return section->uploadButton(); }
    QLineEdit *station() const { return section->stationField()->lineEdit(); }
    QString help() const { return section->stationField()->helpLabel()->text(); }
    // Clicks the centre of the upload button's rect, the same way in every test.
    void clickUpload() const
    {
        QTest::mouseClick(upload(), Qt::LeftButton, {}, upload()->rect().center());
    }
};

// Writes a solid PNG of the given size into the temporary folder and returns its full path; a
// failed save stops the run with qFatal, since every later check would otherwise compare against a
// missing file.
QString writePng(const QTemporaryDir &dir, const QString &name, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    if (!picture.save(path, "PNG"))
        qFatal("cannot write the test image");
    return path;
}

} // namespace

class ImageStationSectionTest : public QObject
{
    Q_OBJECT
private slots:
    // One click asks the chooser once, loads once, and the image info keeps the bare file name and
    // the 400 px natural width.
    void uploadLoadsTheChosenFile()
    {
        QTemporaryDir dir;
        ImageSectionFixture f;
        f.chosen = writePng(dir, QStringLiteral("quadrat-07.png"), QSize(400, 300));
        QSignalSpy loaded(&f.image, &ImageProvider::imageChanged);
        f.clickUpload();
        QCOMPARE(f.chooserCalls, 1);
        QCOMPARE(loaded.size(), 1);
        QVERIFY(f.image.hasImage());
        QCOMPARE(f.image.imageInfo()->filename, QStringLiteral("quadrat-07.png"));
        QCOMPARE(f.image.imageInfo()->naturalWidth, 400);

        // Replacing goes through the same chooser.
        f.workflow.setWorkflowStep(WorkflowStep::ImageLoaded);
        // A second, differently sized image checks that the replace button in IMAGE_LOADED also
        // goes through the stub chooser.
        f.chosen = writePng(dir, QStringLiteral("quadrat-08.png"), QSize(200, 100));
        f.clickUpload();
        QCOMPARE(f.chooserCalls, 2);
        QCOMPARE(f.image.imageInfo()->filename, QStringLiteral("quadrat-08.png"));
    }

    // A click with an empty answer still counts as a chooser call but must load nothing and leave
    // the image holder untouched.
    void cancellingChangesNothing()
    {
        QTemporaryDir dir;
        ImageSectionFixture f;
        f.clickUpload();
        QCOMPARE(f.chooserCalls, 1);
        QVERIFY(!f.image.hasImage());

        f.chosen = writePng(dir, QStringLiteral("kept.png"), QSize(64, 48));
        f.clickUpload();
        // The spies are made only after kept.png has loaded, so they count just the cancelled
        // third click: 1 empty, 2 kept.png, 3 empty.
        QSignalSpy changed(&f.image, &ImageProvider::imageChanged);
        QSignalSpy info(&f.image, &ImageProvider::imageInfoChanged);
        f.chosen.clear();
        f.clickUpload();
        QCOMPARE(f.chooserCalls, 3);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(info.size(), 0);
        QCOMPARE(f.image.imageInfo()->filename, QStringLiteral("kept.png"));
    }

    // Only INITIAL disables the field and shows the no-image help; each later step listed shows
    // the replace text and the required-station help.
    void stepDecidesButtonFieldAndHelp_data()
    {
        QTest::addColumn<QString>("stepName");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("fieldEnabled");
        QTest::addColumn<QString>("help");
        const QString noImage = QStringLiteral("Veuillez d'abord charger une image");
        const QString required =
            QStringLiteral("L'identifiant de station est requis pour enregistrer");
        const QString replace = QStringLiteral("Remplacer l'image");
        QTest::newRow("initial") << "INITIAL" << QStringLiteral("Charger l'image") << false
                                 << noImage;
        QTest::newRow("image loaded") << "IMAGE_LOADED" << replace << true << required;
        QTest::newRow("grid configured") << "GRID_CONFIGURED" << replace << true << required;
        QTest::newRow("fauna species") << "SPECIES_SELECTED" << replace << true << required;
    }
    void stepDecidesButtonFieldAndHelp()
    {
        QFETCH(QString, stepName);
        // The step names in the data rows are expected to parse, so the result is dereferenced
        // without a check.
        const WorkflowStep step = *workflowStepFromString(stepName);
        QFETCH(QString, button);
        QFETCH(bool, fieldEnabled);
        QFETCH(QString, help);
        ImageSectionFixture f;
        // Pass through another step so that every row sees a real change.
        f.workflow.setWorkflowStep(step == WorkflowStep::Initial ? WorkflowStep::ImageLoaded
                                                                 : WorkflowStep::Initial);
        f.workflow.setWorkflowStep(step);
        QCOMPARE(f.upload()->text(), button);
        // The camera glyph, the label and the placeholder are expected in every row, whatever the
        // step.
        QCOMPARE(f.upload()->glyph(), QStringLiteral("photo_camera"));
        QCOMPARE(f.station()->isEnabled(), fieldEnabled);
        QCOMPARE(f.help(), help);
        QCOMPARE(f.section->stationField()->label()->text(), QStringLiteral("Nom de la station"));
        QCOMPARE(f.station()->placeholderText(),
                 QStringLiteral("Entrez l'identifiant de la station"));
    }

    // Each keystroke is stored at once: "ST-01" is five keys, so five stationChanged signals, and
    // the third carries "ST-".
    void everyEditIsStoredAtOnce()
    {
        ImageSectionFixture f;
        f.workflow.setWorkflowStep(WorkflowStep::ImageLoaded);
        QSignalSpy stored(&f.categories, &CategoryProvider::stationChanged);
        // The click gives the field focus before typing.
        QTest::mouseClick(f.station(), Qt::LeftButton);
        QTest::keyClicks(f.station(), QStringLiteral("ST-01"));
        QCOMPARE(stored.size(), 5);
        QCOMPARE(stored.at(2).at(0).toString(), QStringLiteral("ST-"));
        QCOMPARE(f.categories.station(), QStringLiteral("ST-01"));
        QTest::keyClick(f.station(), Qt::Key_Backspace);
        QCOMPARE(f.categories.station(), QStringLiteral("ST-0"));
        // Ctrl+A then Delete empties the field, and the holder then stores an empty string.
        QTest::keyClick(f.station(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.station(), Qt::Key_Delete);
        QCOMPARE(f.categories.station(), QString());
    }

    // A station set on the holder directly shows in the field, and typing after it extends that
    // text instead of starting anew.
    void fieldFollowsStationSetElsewhere()
    {
        ImageSectionFixture f;
        f.workflow.setWorkflowStep(WorkflowStep::ImageLoaded);
        f.categories.setStation(QStringLiteral("Glénan B12"));
        QCOMPARE(f.station()->text(), QStringLiteral("Glénan B12"));
        // Typing continues from what the field shows.
        QTest::keyClick(f.station(), Qt::Key_End);
        QTest::keyClicks(f.station(), QStringLiteral("a"));
        QCOMPARE(f.categories.station(), QStringLiteral("Glénan B12a"));
    }

    // The field stops at the length a file may carry, typed or pasted.
    void stationStopsAtItsBound()
    {
        ImageSectionFixture f;
        f.workflow.setWorkflowStep(WorkflowStep::ImageLoaded);
        QTest::mouseClick(f.station(), Qt::LeftButton);
        // One character below the bound is filled first, so of "XYZ" only X fits and Y and Z are
        // dropped.
        QTest::keyClicks(f.station(), QString(kMaxNameLength - 1, QLatin1Char('s')));
        QTest::keyClicks(f.station(), QStringLiteral("XYZ"));
        QCOMPARE(f.categories.station(),
                 QString(kMaxNameLength - 1, QLatin1Char('s')) + QLatin1Char('X'));
        // Pasting 5000 characters over a selection is cut to kMaxNameLength, so the bound also
        // holds for text that is not typed key by key.
        f.station()->selectAll();
        f.station()->insert(QString(5000, QLatin1Char('p')));
        QCOMPARE(f.categories.station().size(), kMaxNameLength);
    }

    // No step is set here, so the holder's starting step applies; the typed X must reach neither
    // the field nor the holder.
    void disabledFieldTakesNoTyping()
    {
        ImageSectionFixture f;
        QTest::mouseClick(f.station(), Qt::LeftButton);
        QTest::keyClicks(f.station(), QStringLiteral("X"));
        QCOMPARE(f.categories.station(), QString());
        QCOMPARE(f.station()->text(), QString());
    }

    void textsFollowLanguageSwitch()
    {
        ImageSectionFixture f;
        QVERIFY(f.messages.load(QStringLiteral("en")));
        // QTRY waits for the reloaded texts to arrive; the checks after it then hold straight
        // away.
        QTRY_COMPARE(f.upload()->text(), QStringLiteral("Upload Image"));
        QCOMPARE(f.help(), QStringLiteral("Please upload an image first"));
        QCOMPARE(f.section->stationField()->label()->text(), QStringLiteral("Station Name"));
        QCOMPARE(f.station()->placeholderText(), QStringLiteral("Enter station identifier"));
        // Moving to IMAGE_LOADED afterwards shows that the step-driven texts are also taken from
        // the English messages.
        f.workflow.setWorkflowStep(WorkflowStep::ImageLoaded);
        QCOMPARE(f.upload()->text(), QStringLiteral("Replace Image"));
        QCOMPARE(f.help(), QStringLiteral("Station identifier is required for saving"));
    }

    // The photo chooser opens in a folder that exists, never in a missing one.
    void chooserStartsInAnExistingFolder()
    {
        QTemporaryDir dir;
        // An existing folder comes back unchanged; a missing subfolder and an empty argument each
        // give some other folder that exists.
        QCOMPARE(imageChooserStartFolder(dir.path()), dir.path());
        const QString gone = dir.filePath(QStringLiteral("gone"));
        const QString start = imageChooserStartFolder(gone);
        QVERIFY(start != gone);
        QVERIFY(QFileInfo(start).isDir());
        QVERIFY(QFileInfo(imageChooserStartFolder({})).isDir());
    }
};

// Registers the class with the test runner; the moc include follows because the Q_OBJECT class is
// defined in this .cpp.
DUVUVED_TEST(ImageStationSectionTest)
#include "tst_SectionsImageStation.moc"
