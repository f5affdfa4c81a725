/*
 * Tests the window-wide undo and redo keys in two steps: a static check that sorts a single key
 * event into Undo, Redo or None, then their effect inside a live toolbar window. KeysFixture adds
 * a line edit and an UndoKeys object over the fixture's mode history, and starts with focus on a
 * toolbar mode button. press() sends each key to whichever widget has focus, so a test chooses
 * where a key lands by moving focus first. The live tests check four things: keys act on the
 * history of the mode current at the press; text fields keep the keys they use; read-only and
 * other fields never let a key undo; and other shortcuts on the same keys never fire.
 */
#include "TestRegistry.h"
#include "tst_ToolbarFixture.h"

#include "app/UndoKeys.h"
#include "app/toolbar/ToolbarModeGroup.h"
#include "base/widgets/ActionButton.h"

#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace duvuved;
using namespace duvuved::test;

// The window-wide undo and redo keys over the history of the current mode.
class UndoKeysTest : public QObject
{
    Q_OBJECT

    struct KeysFixture : ToolbarFixture
    {
        // Parented to the fixture's window, which owns it; the tests give it focus to show that a
        // text field gets the keys before the history does.
        QLineEdit *field = new QLineEdit(&window);
        QWidget *focus = nullptr;

        KeysFixture()
        {
            window.layout()->addWidget(field);
            field->show();
            // The window is the parent, so it owns the UndoKeys object; the fixture keeps no
            // pointer to it.
            new UndoKeys(modeHistory, &window);
            // Keys start at a plain button, as after a click on the toolbar.
            focus = toolbar->modeGroup()->button(AnalysisMode::Categories);
            window.activateWindow();
            focus->setFocus();
            // Focus is only compared once the window is active; otherwise focusWidget() could
            // still differ and the first press would land on the wrong widget.
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QCOMPARE(window.focusWidget(), focus);
        }

        void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
        {
            // The key goes to the focused widget rather than to the window, so that widget gets
            // the first chance at it, as with a typed key. The default modifier is Ctrl, so
            // press(Qt::Key_Z) means Ctrl+Z.
            QTest::keyClick(window.focusWidget(), key, modifiers);
        }
    };

    // The category that the history tests paint with: the third entry of simpleCategorySet().
    static Category sediment() { return simpleCategorySet().at(2); }

private slots:
    // The rows show that letter case in the event text does not matter, that Meta counts as Ctrl,
    // and that Shift turns Z into redo but leaves Y as redo. A key without Ctrl or Meta, or any
    // other letter or digit, maps to None.
    void keysAndTheirAction_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("action");
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const int meta = Qt::MetaModifier;
        // The actions are stored as plain ints so they fit QTest's int columns, and they are
        // compared as ints below.
        const int undo = int(UndoKeys::Action::Undo);
        const int redo = int(UndoKeys::Action::Redo);
        const int none = int(UndoKeys::Action::None);
        QTest::newRow("Ctrl+z") << int(Qt::Key_Z) << ctrl << "z" << undo;
        QTest::newRow("Ctrl+Z, Caps Lock") << int(Qt::Key_Z) << ctrl << "Z" << undo;
        QTest::newRow("Cmd+z") << int(Qt::Key_Z) << meta << "z" << undo;
        QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | shift) << "Z" << redo;
        QTest::newRow("Cmd+Shift+z") << int(Qt::Key_Z) << (meta | shift) << "z" << redo;
        QTest::newRow("Ctrl+y") << int(Qt::Key_Y) << ctrl << "y" << redo;
        QTest::newRow("Ctrl+Shift+Y") << int(Qt::Key_Y) << (ctrl | shift) << "Y" << redo;
        QTest::newRow("Cmd+y") << int(Qt::Key_Y) << meta << "y" << redo;
        QTest::newRow("z alone") << int(Qt::Key_Z) << 0 << "z" << none;
        QTest::newRow("Shift+Z") << int(Qt::Key_Z) << shift << "Z" << none;
        QTest::newRow("Ctrl+x") << int(Qt::Key_X) << ctrl << "x" << none;
        QTest::newRow("Ctrl+0") << int(Qt::Key_0) << ctrl << "0" << none;
    }

    void keysAndTheirAction()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, action);
        // The event has no widget behind it, because actionOf() is static and judges the event
        // alone.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(int(UndoKeys::actionOf(event)), action);
    }

    // Trace: Fauna's history holds the added specimen, and Categories' history holds the later
    // paint of three cells. In Fauna, undo removes only the specimen even though the paint came
    // after it. Redo and undo then move that one step. Back in Categories, undo clears the cells
    // and Y restores them.
    void historyOfTheModeAtThePress()
    {
        KeysFixture f;
        f.specimens.setAnalysisMode(AnalysisMode::Fauna);
        f.specimens.addSpecimen(testSpecimen(SpecimenType::Fauna));
        f.specimens.setAnalysisMode(AnalysisMode::Categories);
        // The cells change after the specimen.
        f.paintCells(3, sediment());

        f.specimens.setAnalysisMode(AnalysisMode::Fauna);
        f.press(Qt::Key_Z);
        QVERIFY(f.specimens.specimens().isEmpty());
        QCOMPARE(f.categories.cellCategories().size(), 3);
        f.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.specimens.specimens().size(), 1);
        f.press(Qt::Key_Z);
        QVERIFY(f.specimens.specimens().isEmpty());

        f.specimens.setAnalysisMode(AnalysisMode::Categories);
        f.press(Qt::Key_Z);
        QVERIFY(f.categories.cellCategories().isEmpty());
        // The specimen stays gone, because undo in Categories never touches Fauna's history.
        QVERIFY(f.specimens.specimens().isEmpty());
        f.press(Qt::Key_Y);
        QCOMPARE(f.categories.cellCategories().size(), 3);
        // Nothing left to redo: the key changes nothing.
        f.press(Qt::Key_Y);
        QCOMPARE(f.categories.cellCategories().size(), 3);

        f.specimens.setAnalysisMode(AnalysisMode::Flora);
        // Flora recorded nothing here, so undo there leaves the Categories cells untouched.
        f.press(Qt::Key_Z);
        QCOMPARE(f.categories.cellCategories().size(), 3);
    }

    // A competing window shortcut on Ctrl+Z and on Ctrl+Y must stay silent in two cases: when the
    // history is empty and when it has a step to undo. The undo keys consume the press in both
    // cases.
    void keysAreTakenEvenWithNothingToUndo()
    {
        KeysFixture f;
        auto *other = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &f.window);
        auto *otherRedo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), &f.window);
        QSignalSpy undone(other, &QShortcut::activated);
        QSignalSpy redone(otherRedo, &QShortcut::activated);
        f.press(Qt::Key_Z);
        f.press(Qt::Key_Y);
        QCOMPARE(undone.size(), 0);
        QCOMPARE(redone.size(), 0);
        f.paintCells(2, sediment());
        f.press(Qt::Key_Z);
        QCOMPARE(undone.size(), 0);
        // The paint was undone, yet the competing shortcut still did not fire.
        QVERIFY(f.categories.cellCategories().isEmpty());
    }

    // In the line edit, Ctrl+Z and Ctrl+Shift+Z act on the field's own text and leave the four
    // painted cells in the history.
    void ctrlZInALineEditEditsTheText()
    {
        KeysFixture f;
        f.paintCells(4, sediment());
        f.field->setFocus();
        QCOMPARE(f.window.focusWidget(), f.field);
        QTest::keyClicks(f.field, QStringLiteral("St-12"));
        QCOMPARE(f.field->text(), QStringLiteral("St-12"));
        f.press(Qt::Key_Z);
        // Only a change is required here, not any particular remaining text.
        QVERIFY(f.field->text() != QStringLiteral("St-12"));
        QCOMPARE(f.categories.cellCategories().size(), 4);
        f.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.field->text(), QStringLiteral("St-12"));
        QCOMPARE(f.categories.cellCategories().size(), 4);
        // Keys the field has no use for pass it by, and still leave the history alone.
        f.press(Qt::Key_Z, Qt::MetaModifier);
        f.press(Qt::Key_Y, Qt::MetaModifier);
        QCOMPARE(f.categories.cellCategories().size(), 4);

        // Out of the field the keys act on the history again, and the text stays.
        const QString typed = f.field->text();
        // The toolbar button again, so the next press goes to the mode history and not to the
        // field.
        f.focus->setFocus();
        f.press(Qt::Key_Z);
        QVERIFY(f.categories.cellCategories().isEmpty());
        QCOMPARE(f.field->text(), typed);
    }

    // kind picks the widget built in the test: 0 is a plain text edit, 1 a spin box, 2 a read-only
    // line edit holding text.
    void otherTextFieldsKeepTheirKeys_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("plain text") << 0;
        QTest::newRow("spin box") << 1;
        // A read-only field has no use for the keys, yet typing there must not undo.
        QTest::newRow("read-only line") << 2;
    }

    // For each field, the Ctrl and Meta forms of undo, both redo keys and a press sent straight to
    // the window must all leave the history alone. The four cells remain, and canUndo() shows that
    // the paint step is still recorded.
    void otherTextFieldsKeepTheirKeys()
    {
        QFETCH(int, kind);
        KeysFixture f;
        QWidget *field = nullptr;
        if (kind == 0) {
            field = new QPlainTextEdit(&f.window);
        } else if (kind == 1) {
            field = new QSpinBox(&f.window);
        } else {
            auto *line = new QLineEdit(QStringLiteral("St-12"), &f.window);
            line->setReadOnly(true);
            field = line;
        }
        f.window.layout()->addWidget(field);
        field->show();
        f.paintCells(4, sediment());
        field->setFocus();
        // A widget with a focus proxy passes focus on to it, so the expected focus widget is the
        // proxy when one is set.
        QCOMPARE(f.window.focusWidget(), field->focusProxy() ? field->focusProxy() : field);
        for (const auto modifiers : {Qt::ControlModifier, Qt::MetaModifier}) {
            f.press(Qt::Key_Z, modifiers);
            f.press(Qt::Key_Z, modifiers | Qt::ShiftModifier);
            f.press(Qt::Key_Y, modifiers);
            // A key the field lets pass reaches the window: still no undo there.
            QTest::keyClick(&f.window, Qt::Key_Z, modifiers);
        }
        QCOMPARE(f.categories.cellCategories().size(), 4);
        // This proves the paint was never undone, not that it was undone and then redone back to
        // four cells.
        QVERIFY(f.modeHistory.canUndo());
    }
};

DUVUVED_TEST(UndoKeysTest)
#include "tst_UndoKeys.moc"
