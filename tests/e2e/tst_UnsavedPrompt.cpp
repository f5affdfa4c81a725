/*
 * Checks the question asked before unsaved work is lost: when the window closes, another photo is
 * loaded or a saved analysis is opened. UnsavedSession prepares a window with a photo and unsaved
 * work in a temporary directory. Its answer() helper replies to the open prompt the way a user
 * would, going through the save dialog for the Save answers. The data-driven tests pair each
 * Answer with what must follow: whether the window closes, whether a file was written, whether the
 * photo or analysis was replaced. Other tests cover the footer's unsaved indicator, a refused
 * save, and the cases where nothing is asked.
 */
#include "TestRegistry.h"

#include "E2eSession.h"

#include "app/UnsavedPrompt.h"
#include "app/UnsavedWork.h"
#include "app/sidepanel/PanelFooter.h"
#include "base/ToastProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/CellCategories.h"
#include "files/SaveDialog.h"
#include "files/SaveLoadController.h"
#include "files/UnsavedTracker.h"

#include <QFile>
#include <QTemporaryDir>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// Save and SaveButCancelTheDialog both press the prompt's Save button; they differ only in whether
// the save dialog is then completed or cancelled.
enum class Answer { Save, SaveButCancelTheDialog, DontSave, Cancel, Escape };

// A window with a photo and a small categories analysis that can be saved but is not.
struct UnsavedSession
{
    // Declared before session, so the directory exists when first and second build their paths,
    // and is removed only after the session is destroyed.
    QTemporaryDir dir;
    E2eSession session;
    QString first = dir.filePath(QStringLiteral("P12_quadrat.png"));
    QString second = dir.filePath(QStringLiteral("P13_quadrat.png"));

    UnsavedSession()
    {
        // The return values are not checked here; a failed save or load shows up as a failed check
        // in the test that uses the session.
        patternPhoto(400, 300).save(first);
        patternPhoto(300, 400).save(second);
        session.loadPhoto(first);
        session.makeUnsavedWork();
    }

    // Both pointers are dereferenced without a check, so the window must always own an UnsavedWork
    // with a prompt.
    UnsavedWork &unsaved() { return *session.window().unsavedWork(); }
    UnsavedPrompt &prompt() { return *unsaved().prompt(); }
    SaveLoadController &saveLoad() { return *session.main().saveLoad(); }

    // Answers the prompt that must be open now, as the user does.
    void answer(Answer answer)
    {
        // QVERIFY returns from this void helper on failure, so no answer is given to a prompt that
        // is not there.
        QVERIFY(prompt().isVisible());
        switch (answer) {
        case Answer::Save:
        case Answer::SaveButCancelTheDialog:
            QTest::mouseClick(prompt().saveButton(), Qt::LeftButton);
            // Save in the prompt opens the program's own save dialog; only its save button writes
            // the file.
            QVERIFY(saveLoad().saveDialog()->isVisible());
            if (answer == Answer::Save) {
                // Queued before the dialog's save button is pressed, so the file dialog returns
                // saved.json at once.
                session.dialogs().answerSave(
                    FileDialogs::Result::chosen(dir.filePath(QStringLiteral("saved.json"))));
                QTest::mouseClick(saveLoad().saveDialog()->saveSessionButton(), Qt::LeftButton);
            } else {
                QTest::mouseClick(saveLoad().saveDialog()->cancelButton(), Qt::LeftButton);
            }
            break;
        case Answer::DontSave:
            QTest::mouseClick(prompt().dontSaveButton(), Qt::LeftButton);
            break;
        case Answer::Cancel:
            QTest::mouseClick(prompt().cancelButton(), Qt::LeftButton);
            break;
        case Answer::Escape:
            QTest::keyClick(&prompt(), Qt::Key_Escape);
            break;
        }
        // Every answer, including cancelling the save dialog, must leave the prompt closed.
        QVERIFY(!prompt().isVisible());
    }

    bool savedFileExists() const
    {
        // Only the Answer::Save path writes this file, which tells apart the rows that saved from
        // those that did not.
        return QFile::exists(dir.filePath(QStringLiteral("saved.json")));
    }
};

} // namespace

// Registers Answer with the meta-type system, which QTest::addColumn<Answer> and QFETCH need.
Q_DECLARE_METATYPE(Answer)

// The question asked before unsaved work would be thrown away, and what each answer does.
class UnsavedPromptTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void footerSaysWhenWorkIsUnsaved()
    {
        UnsavedSession s;
        PanelFooter *footer = s.session.main().sidePanel()->footer();
        QVERIFY(s.unsaved().isUnsaved());
        QVERIFY(footer->showsUnsaved());
        QCOMPARE(footer->unsavedText(), QStringLiteral("Unsaved changes"));
        // The title carries no unsaved marker; the footer alone reports it.
        QCOMPARE(s.session.window().windowTitle(), QStringLiteral("Duvuved"));

        // The spy is attached before the change so a signal emitted straight away is still
        // counted; the wait allows up to 5000 ms.
        QSignalSpy finished(&s.session.state().language(), &LanguageProvider::changeFinished);
        s.session.state().language().changeLanguage(QStringLiteral("fr"));
        QVERIFY(finished.wait(5000));
        // Polled, because the footer text is retranslated after the language change finishes.
        QTRY_COMPARE(footer->unsavedText(), QStringLiteral("Modifications non enregistrées"));

        // Saving makes it quiet; undoing back to the saved point too.
        QTest::mouseClick(footer->saveButton(), Qt::LeftButton);
        // Queued after the footer's save button has opened the save dialog but before that
        // dialog's save button is pressed, which is the only order that matters.
        s.session.dialogs().answerSave(
            FileDialogs::Result::chosen(s.dir.filePath(QStringLiteral("saved.json"))));
        QTest::mouseClick(s.saveLoad().saveDialog()->saveSessionButton(), Qt::LeftButton);
        QVERIFY(!s.unsaved().isUnsaved());
        QVERIFY(!footer->showsUnsaved());
        // Any change made after a save counts as unsaved again.
        s.session.state().categories().setStation(QStringLiteral("S8"));
        QVERIFY(footer->showsUnsaved());
    }

    void closingAsks_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        // Each row gives the answer, whether the window then closes and whether saved.json was
        // written.
        QTest::newRow("Save") << Answer::Save << true << true;
        QTest::newRow("Save, then cancel the save")
            << Answer::SaveButCancelTheDialog << false << false;
        QTest::newRow("Don't Save") << Answer::DontSave << true << false;
        QTest::newRow("Cancel") << Answer::Cancel << false << false;
        QTest::newRow("Escape") << Answer::Escape << false << false;
    }

    void closingAsks()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        UnsavedSession s;
        // close() returns false because the close is held back while the prompt is open.
        QVERIFY(!s.session.window().close());
        QVERIFY(s.session.window().isVisible());
        s.answer(answer);
        // Only Save and Don't Save let the close go through; the window stays visible for the
        // other three.
        QCOMPARE(s.session.window().isVisible(), !closes);
        QCOMPARE(s.savedFileExists(), saved);
    }

    void closingWithNothingUnsavedDoesNotAsk()
    {
        UnsavedSession s;
        // Emptying the categories, the station and the selection leaves isUnsaved false, so the
        // close proceeds at once and returns true.
        s.session.state().categories().setCellCategories({});
        s.session.state().categories().setStation(QString());
        s.session.state().selection().setSelection(std::nullopt);
        QVERIFY(!s.unsaved().isUnsaved());
        QVERIFY(s.session.window().close());
        QVERIFY(!s.prompt().isVisible());
    }

    void savingThatIsRefusedGoesNowhere()
    {
        UnsavedSession s;
        // A station of only spaces fails the save rules, so Save in the prompt is refused before
        // any dialog opens.
        s.session.state().categories().setStation(QStringLiteral("  "));
        QVERIFY(!s.session.window().close());
        QSignalSpy toasts(&s.session.state().toasts(), &ToastProvider::shown);
        QTest::mouseClick(s.prompt().saveButton(), Qt::LeftButton);
        QVERIFY(!s.saveLoad().saveDialog()->isVisible());
        QVERIFY(s.session.window().isVisible());
        // Compared through toString so a failure prints readable severity names.
        QCOMPARE(toString(s.session.state().toasts().severity()), toString(Severity::Warning));
        QVERIFY(s.session.state().toasts().message().contains(
            QStringLiteral("Please enter a station name to save")));
    }

    void loadingAnotherPhotoAsks_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("Save") << Answer::Save << true;
        QTest::newRow("Save, then cancel the save") << Answer::SaveButCancelTheDialog << false;
        QTest::newRow("Don't Save") << Answer::DontSave << true;
        QTest::newRow("Cancel") << Answer::Cancel << false;
        QTest::newRow("Escape") << Answer::Escape << false;
    }

    void loadingAnotherPhotoAsks()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, replaced);
        UnsavedSession s;
        // The chooser replaces the file dialog and hands back the second photo's path when the
        // upload button is pressed.
        auto *section = s.session.find<ImageStationSection>();
        section->setImageFileChooser([&s] { return s.second; });
        QTest::mouseClick(section->uploadButton(), Qt::LeftButton);
        // Nothing is replaced while the question is open.
        QCOMPARE(s.session.state().image().imageInfo()->filename,
                 QStringLiteral("P12_quadrat.png"));
        s.answer(answer);
        // Save and Don't Save both let the new photo in; the other answers keep the first.
        QCOMPARE(s.session.state().image().imageInfo()->filename,
                 replaced ? QStringLiteral("P13_quadrat.png") : QStringLiteral("P12_quadrat.png"));
    }

    // No Save-then-cancel row here, unlike the other two data sets.
    void loadingAnAnalysisAsks_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("applied");
        QTest::newRow("Save") << Answer::Save << true;
        QTest::newRow("Don't Save") << Answer::DontSave << true;
        QTest::newRow("Cancel") << Answer::Cancel << false;
        QTest::newRow("Escape") << Answer::Escape << false;
    }

    void loadingAnAnalysisAsks()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, applied);
        UnsavedSession s;
        // An analysis of the same photo with station "S9", written by the program itself.
        s.session.state().categories().setStation(QStringLiteral("S9"));
        const QString other = s.dir.filePath(QStringLiteral("other.json"));
        // The answer is queued so saveSession writes other.json without showing a file dialog;
        // saveSession returns false if nothing was written.
        s.session.dialogs().answerSave(FileDialogs::Result::chosen(other));
        QVERIFY(s.saveLoad().saveSession(QStringLiteral("other")));
        // Changing the station after that save makes the work unsaved again, which is what makes
        // the load ask.
        s.session.state().categories().setStation(QStringLiteral("S7"));
        QVERIFY(s.unsaved().isUnsaved());

        s.session.dialogs().answerOpen(FileDialogs::Result::chosen(other));
        // The footer's load button reads other.json through the queued open answer, but only after
        // the prompt is answered.
        QTest::mouseClick(s.session.main().sidePanel()->footer()->loadButton(), Qt::LeftButton);
        QCOMPARE(s.session.state().categories().station(), QStringLiteral("S7"));
        s.answer(answer);
        QCOMPARE(s.session.state().categories().station(),
                 applied ? QStringLiteral("S9") : QStringLiteral("S7"));
        // A loaded analysis is the saved point.
        QCOMPARE(s.unsaved().isUnsaved(), !applied);
    }

    void nothingUnsavedLoadsWithoutAsking()
    {
        UnsavedSession s;
        // Marks the current state as the saved point, so the upload that follows has nothing to
        // ask about.
        s.unsaved().tracker().markSaved();
        auto *section = s.session.find<ImageStationSection>();
        section->setImageFileChooser([&s] { return s.second; });
        QTest::mouseClick(section->uploadButton(), Qt::LeftButton);
        QVERIFY(!s.prompt().isVisible());
        QCOMPARE(s.session.state().image().imageInfo()->filename,
                 QStringLiteral("P13_quadrat.png"));
    }
};

DUVUVED_TEST(UnsavedPromptTest)
#include "tst_UnsavedPrompt.moc"
