/*
 * Checks the window-wide keys for open, save, R export, quit and help. type() sends a key to
 * whatever widget has the focus, as typing in the window does. markAnAnimal adds one fauna
 * specimen, so the analysis has unsaved work and something to save. The tests cover: the open key
 * using the image chooser; the save key explaining itself when saving is impossible; quit going
 * through the unsaved prompt; none of the keys acting while a text field has the focus; the help
 * dialog's content in two languages; and the tooltips naming each key.
 */
#include "TestRegistry.h"

#include "E2eSession.h"

#include "app/ModeHelp.h"
#include "app/UnsavedPrompt.h"
#include "app/UnsavedWork.h"
#include "app/sidepanel/PanelFooter.h"
#include "app/toolbar/MainToolbar.h"
#include "app/toolbar/ToolbarModeGroup.h"
#include "base/ToastProvider.h"
#include "base/WorkflowRules.h"
#include "base/widgets/WindowKeys.h"
#include "categories/CategoryProvider.h"
#include "files/SaveDialog.h"
#include "files/SaveLoadController.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// A key as the user types it in the window, to whatever has the keyboard focus there.
void type(E2eSession &session, const QKeySequence &key)
{
    // Makes the session window active so focusWidget reports its current focus; with nothing
    // focused, the key goes to the window itself.
    QApplication::setActiveWindow(&session.window());
    QWidget *target = session.window().focusWidget();
    // Only the first key combination of the sequence is sent, so a multi-chord shortcut would lose
    // its later chords.
    const QKeyCombination combination = key[0];
    QTest::keyClick(target ? target : &session.window(), combination.key(),
                    combination.keyboardModifiers());
}

// Marks one animal in fauna mode with the first species of the first group: the analysis
// then has unsaved work and something to save.
bool markAnAnimal(E2eSession &session)
{
    QTest::mouseClick(session.main().toolbar()->modeGroup()->button(AnalysisMode::Fauna),
                      Qt::LeftButton);
    SpecimenProvider &store = session.state().specimens();
    const QList<SpeciesGroup> groups = session.state().species().getFaunaGroups();
    // Returns false as soon as there is no fauna group or no species in the first group, so the
    // calling test fails there rather than later.
    if (groups.isEmpty())
        return false;
    store.setSelectedGroupId(groups.first().id);
    const QList<Species> species =
        session.state().species().getSpeciesByGroupId(*groups.first().id);
    if (species.isEmpty())
        return false;
    store.setSelectedSpeciesId(species.first().id);
    // Clicks the canvas at (200, 150) in widget coordinates, which must fall on the loaded photo
    // for a specimen to be added.
    session.click({200, 150});
    // Exactly one fauna specimen means the click added one and only one.
    return store.specimenCount(SpecimenType::Fauna) == 1;
}

} // namespace

// The usual keys of a desktop program in the whole window: open, save, export, quit and help,
// named in the tooltips, and silent while the user types in a text field.
class WindowKeysTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled once in initTestCase and shared by every test; m_dir keeps the file until the test
    // object is destroyed.
    QString m_photo;

private slots:
    void initTestCase()
    {
        m_photo = m_dir.filePath(QStringLiteral("station.png"));
        QVERIFY(patternPhoto(900, 600).save(m_photo));
    }
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void openSaveAndExport()
    {
        E2eSession session;
        QVERIFY(session.isRunning());
        auto *image = session.find<ImageStationSection>();
        // The open key calls this chooser instead of a file dialog, so it loads m_photo without
        // user interaction.
        image->setImageFileChooser([this] { return m_photo; });
        type(session, windowKey(WindowCommand::Open));
        // Polls the event loop for up to 10000 ms until the photo is loaded.
        QVERIFY(QTest::qWaitFor([&] { return session.state().image().hasImage(); }, 10000));

        // Nothing to save yet: the key says why instead of doing nothing.
        SaveLoadController *saveLoad = session.main().saveLoad();
        QSignalSpy toasts(&session.state().toasts(), &ToastProvider::shown);
        type(session, windowKey(WindowCommand::Save));
        QVERIFY(!saveLoad->saveDialog()->isVisible());
        // Exactly one toast: the refused save reports itself once and does nothing else.
        QCOMPARE(toasts.size(), 1);
        QVERIFY(!saveLoad->cannotSaveReason().isEmpty());
        // The shown message includes the controller's reason, so the user learns why nothing
        // happened.
        QVERIFY(session.state().toasts().message().contains(saveLoad->cannotSaveReason()));

        QVERIFY(markAnAnimal(session));
        // A specimen and a station together make the analysis savable, so this time the key opens
        // the save dialog.
        session.state().categories().setStation(QStringLiteral("S1"));
        type(session, windowKey(WindowCommand::Save));
        QTRY_VERIFY(saveLoad->saveDialog()->isVisible());
        // Rejecting closes the dialog without writing anything.
        saveLoad->saveDialog()->reject();
        QTRY_VERIFY(!saveLoad->saveDialog()->isVisible());

        type(session, windowKey(WindowCommand::ExportR));
        QTRY_VERIFY(saveLoad->saveDialog()->isVisible());
        // The export key opens the same save dialog with its export button focused, so Enter would
        // export.
        QCOMPARE(saveLoad->saveDialog()->focusWidget(), saveLoad->saveDialog()->exportButton());
        saveLoad->saveDialog()->reject();
    }

    // Ctrl+Q closes the window as its close button does: unsaved work is asked about first.
    void quitAsksAboutUnsavedWork()
    {
        E2eSession session;
        QVERIFY(session.isRunning());
        QVERIFY(session.loadPhoto(m_photo));
        QVERIFY(markAnAnimal(session));
        UnsavedPrompt *prompt = session.window().unsavedWork()->prompt();

        // Polled, because the close request is handled through the event loop before the prompt
        // shows.
        type(session, windowKey(WindowCommand::Quit));
        QTRY_VERIFY(prompt->isVisible());
        QTest::mouseClick(prompt->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!prompt->isVisible());
        QVERIFY(session.window().isVisible());

        type(session, windowKey(WindowCommand::Quit));
        QTRY_VERIFY(prompt->isVisible());
        QTest::mouseClick(prompt->dontSaveButton(), Qt::LeftButton);
        // Don't Save lets the close complete, which hides the window.
        QTRY_VERIFY(!session.window().isVisible());
    }

    // Typed in a text field, the keys are the field's: none of them acts.
    void noneActsWhileTypingInAField()
    {
        E2eSession session;
        QVERIFY(session.isRunning());
        QVERIFY(session.loadPhoto(m_photo));
        QVERIFY(markAnAnimal(session));
        // Counts calls to the chooser; it returns an empty path so even a call would load nothing.
        int chosen = 0;
        session.find<ImageStationSection>()->setImageFileChooser([&chosen] {
            ++chosen;
            return QString();
        });
        QLineEdit *station = session.find<ImageStationSection>()->stationField()->lineEdit();
        // Clicking the field gives it the keyboard focus, so type() delivers each key to the line
        // edit.
        QTest::mouseClick(station, Qt::LeftButton);
        QTest::keyClicks(station, QStringLiteral("S1"));
        QVERIFY(station->hasFocus());
        QSignalSpy toasts(&session.state().toasts(), &ToastProvider::shown);
        for (const WindowCommand command :
             {WindowCommand::Open, WindowCommand::Save, WindowCommand::ExportR, WindowCommand::Quit,
              WindowCommand::Help})
            type(session, windowKey(command));
        // Lets any queued reaction to the keys run before the checks below.
        QCoreApplication::processEvents();
        QCOMPARE(chosen, 0);
        QVERIFY(!session.main().saveLoad()->saveDialog()->isVisible());
        QVERIFY(!session.window().unsavedWork()->prompt()->isVisible());
        QVERIFY(!session.main().modeHelp()->isVisible());
        QVERIFY(session.window().isVisible());
        QVERIFY(toasts.isEmpty());
        // The field keeps exactly the typed text after the key presses.
        QCOMPARE(station->text(), QStringLiteral("S1"));
    }

    void helpOfTheCurrentMode_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("photoLine");
        QTest::newRow("en") << "en"
                            << "Help: fauna mode"
                            << "Click a marker to remove it";
        QTest::newRow("fr") << "fr"
                            << "Aide : mode faune"
                            << "Cliquez sur un marqueur pour le supprimer";
    }

    void helpOfTheCurrentMode()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, photoLine);
        // The session starts in the row's language, so the help title and lines are checked in
        // that language.
        E2eSession session(language);
        QVERIFY(session.isRunning());
        QVERIFY(session.loadPhoto(m_photo));
        ModeHelp *help = session.main().modeHelp();
        type(session, windowKey(WindowCommand::Help));
        QTRY_VERIFY(help->isVisible());
        // Before any mode is chosen, the help shows the categories mode.
        QCOMPARE(toString(help->shownMode()), toString(AnalysisMode::Categories));
        help->reject();
        QTRY_VERIFY(!help->isVisible());

        // Switches to fauna mode and reaches a later step, which the help then reports.
        QVERIFY(markAnAnimal(session));
        // The toolbar's help button opens it too.
        QTest::mouseClick(session.main().toolbar()->helpButton(), Qt::LeftButton);
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(help->title(), title);
        // The parts are rich text, so the expected line is HTML-escaped before searching for it.
        QVERIFY(help->parts().at(1)->text().contains(photoLine.toHtmlEscaped()));
        // The step reached is marked among the mode's steps.
        const QString reached =
            getStepInfo(session.step(), AnalysisMode::Fauna, session.state().messages())
                .label.toHtmlEscaped();
        // The reached step's label appears underlined and bold in the first part.
        QVERIFY(help->parts().at(0)->text().contains(QStringLiteral("<u><b>") + reached));
        // Every key named as the platform writes it.
        for (const WindowCommand command :
             {WindowCommand::Open, WindowCommand::Save, WindowCommand::ExportR, WindowCommand::Quit,
              WindowCommand::Help})
            QVERIFY(help->parts().at(3)->text().contains(windowKeyText(command)));
        help->reject();
    }

    void tooltipsNameTheKeys_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("fr") << "fr";
    }

    void tooltipsNameTheKeys()
    {
        QFETCH(QString, language);
        E2eSession session(language);
        QVERIFY(session.isRunning());
        // A tooltip names a key when it contains the key text in parentheses and no '{' remains,
        // so no template placeholder is left unfilled.
        const auto names = [](const QWidget *widget, WindowCommand command) {
            const QString tip = widget->toolTip();
            return tip.contains(QStringLiteral("(%1)").arg(windowKeyText(command))) &&
                   !tip.contains(QLatin1Char('{'));
        };
        QVERIFY(names(session.find<ImageStationSection>()->uploadButton(), WindowCommand::Open));
        QVERIFY(names(session.main().sidePanel()->footer()->saveButton(), WindowCommand::Save));
        // The export button's tooltip is checked even though its save dialog is not open.
        QVERIFY(
            names(session.main().saveLoad()->saveDialog()->exportButton(), WindowCommand::ExportR));
        QVERIFY(names(session.main().toolbar()->helpButton(), WindowCommand::Help));
    }
};

DUVUVED_TEST(WindowKeysTest)
#include "tst_WindowKeys.moc"
