/*
 * Tests SelectionAreaSection against a real SelectionProvider, with no workflow involved. The lock
 * button's enabled state, text, colour, glyph and the hint line follow two facts of the holder:
 * whether a selection exists and whether it is locked. The fit-to-corners button turns a frame on
 * the selection on and off and shows width and height fields in centimetres while it is on. The
 * last tests check which typed widths the frame accepts and that texts follow a language switch.
 */
#include "TestRegistry.h"

#include "app/sections/ScaleLengthField.h"
#include "app/sections/SelectionAreaSection.h"
#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Theme.h"
#include "categories/SelectionProvider.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace duvuved;

namespace {

struct SelectionSectionFixture
{
    Messages messages;
    SelectionProvider selection;
    QWidget window;
    SelectionAreaSection *section = nullptr;

    SelectionSectionFixture()
    {
        // French is loaded so the expected strings below are French until a test loads "en".
        messages.load(QStringLiteral("fr"));
        // The layout reparents the section to the window, which then deletes it.
        section = new SelectionAreaSection(messages, selection);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(section);
        window.resize(420, 200);
        window.show();
    }

    ActionButton *button() const { return section->lockButton(); }
    QString hint() const { return section->hintLabel()->text(); }
    void click() const
    {
        QTest::mouseClick(button(), Qt::LeftButton, {}, button()->rect().center());
    }
};

} // namespace

class SelectionAreaSectionTest : public QObject
{
    Q_OBJECT
private slots:
    // With no selection the lock button is disabled, and a click on it emits no isLockedChanged
    // and leaves the holder unlocked.
    void noSelectionDisablesTheButton()
    {
        SelectionSectionFixture f;
        QVERIFY(!f.button()->isEnabled());
        QCOMPARE(f.hint(),
                 QStringLiteral("Dessinez un rectangle de sélection en cliquant et en glissant "
                                "sur l'image"));
        QSignalSpy locked(&f.selection, &SelectionProvider::isLockedChanged);
        f.click();
        QCOMPARE(locked.size(), 0);
        QVERIFY(!f.selection.isLocked());
    }

    // Unlocked shows the lock text, primary colour and lock glyph; locked shows the unlock text,
    // secondary colour and lock_open glyph; each click switches between them.
    void buttonTogglesTheLock()
    {
        SelectionSectionFixture f;
        f.selection.setSelection(SelectionArea{10, 20, 300, 200});
        QVERIFY(f.button()->isEnabled());
        QCOMPARE(f.button()->text(), QStringLiteral("Verrouiller la zone"));
        QCOMPARE(f.button()->color(), Theme::primary);
        QCOMPARE(f.button()->glyph(), QStringLiteral("lock"));
        QCOMPARE(f.hint(), QStringLiteral("Verrouillez la zone de sélection pour continuer vers "
                                          "les paramètres de grille"));

        f.click();
        QVERIFY(f.selection.isLocked());
        QCOMPARE(f.button()->text(), QStringLiteral("Déverrouiller la zone"));
        QCOMPARE(f.button()->color(), Theme::secondary);
        QCOMPARE(f.button()->glyph(), QStringLiteral("lock_open"));
        QCOMPARE(f.hint(), QStringLiteral("La zone de sélection est verrouillée. Configurez les "
                                          "paramètres de grille pour commencer la "
                                          "catégorisation."));

        f.click();
        QVERIFY(!f.selection.isLocked());
        QCOMPARE(f.button()->text(), QStringLiteral("Verrouiller la zone"));
        QCOMPARE(f.button()->color(), Theme::primary);
    }

    // Clearing the selection on the holder disables the button and puts back its lock text and the
    // drawing hint.
    void followsSelectionClearedElsewhere()
    {
        SelectionSectionFixture f;
        f.selection.setSelection(SelectionArea{0, 0, 50, 50});
        f.selection.setIsLocked(true);
        QCOMPARE(f.button()->text(), QStringLiteral("Déverrouiller la zone"));
        f.selection.clearSelection();
        QVERIFY(!f.button()->isEnabled());
        QCOMPARE(f.button()->text(), QStringLiteral("Verrouiller la zone"));
        QVERIFY(f.hint().startsWith(QStringLiteral("Dessinez")));
    }

    // The fit button stays disabled until a selection exists, and the frame size fields stay
    // hidden until a frame exists.
    void fitToTheFrameCornersAndBack()
    {
        SelectionSectionFixture f;
        QVERIFY(!f.section->fitCorners()->isEnabled());
        QCOMPARE(f.section->fitCorners()->text(), QStringLiteral("Ajuster aux coins du cadre"));
        const SelectionArea area{10, 20, 300, 200};
        f.selection.setSelection(area);
        QVERIFY(f.section->fitCorners()->isEnabled());
        QVERIFY(!f.section->frameWidth()->isVisible());

        // With the area {10, 20, 300, 200}, the frame's corner 2 is (10 + 300, 20 + 200) = (310,
        // 220); the frame starts at 31.62 by 31.62 cm.
        f.section->fitCorners()->click();
        QVERIFY(f.selection.frame());
        QCOMPARE(f.selection.frame()->corners[2], QPointF(310, 220));
        QCOMPARE(f.selection.frame()->sizeCm, QSizeF(31.62, 31.62));
        QVERIFY(f.section->frameWidth()->isVisible());
        QVERIFY(f.hint().startsWith(QStringLiteral("Faites glisser")));

        // Locked, the choice and the size are fixed.
        f.click();
        QVERIFY(!f.section->fitCorners()->isEnabled());
        QVERIFY(!f.section->frameWidth()->isEnabled());
        f.click();

        // A second fit click removes the frame and the selection is the original area again,
        // unchanged.
        f.section->fitCorners()->click();
        QVERIFY(!f.selection.frame());
        QCOMPARE(f.selection.selection(), std::optional<SelectionArea>(area));
        QVERIFY(!f.section->frameWidth()->isVisible());
    }

    // Lengths with a dot or a decimal comma are taken; zero, negative and non-numeric text leave
    // the width at its starting 31.62.
    void frameSizeRefusesWhatIsNotALength_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("width");
        QTest::newRow("a length") << QStringLiteral("50") << 50.0;
        QTest::newRow("a decimal comma") << QStringLiteral("12,5") << 12.5;
        QTest::newRow("zero") << QStringLiteral("0") << 31.62;
        QTest::newRow("negative") << QStringLiteral("-20") << 31.62;
        QTest::newRow("not a number") << QStringLiteral("abc") << 31.62;
    }
    void frameSizeRefusesWhatIsNotALength()
    {
        QFETCH(QString, typed);
        QFETCH(double, width);
        SelectionSectionFixture f;
        f.selection.setSelection(SelectionArea{10, 20, 300, 200});
        f.section->fitCorners()->click();
        QLineEdit *edit = f.section->frameWidth()->lineEdit();
        // Selecting all first makes the typed text replace the current width.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        // The width is stored while typing, before editing finishes, and the height stays 31.62 in
        // every row.
        QCOMPARE(f.selection.frame()->sizeCm, QSizeF(width, 31.62));
        // After editingFinished the field's text parses to the stored width, so a refused entry
        // leaves the text showing the kept length.
        Q_EMIT edit->editingFinished();
        QCOMPARE(ScaleLengthField::lengthFromText(edit->text()), width);
        QCOMPARE(f.section->frameHeight()->lineEdit()->text(), QStringLiteral("31.62"));
    }

    void textsFollowLanguageSwitch()
    {
        SelectionSectionFixture f;
        // A selection is set first so the lock hint, not the drawing hint, is the one checked
        // after the switch.
        f.selection.setSelection(SelectionArea{0, 0, 50, 50});
        QVERIFY(f.messages.load(QStringLiteral("en")));
        QTRY_COMPARE(f.button()->text(), QStringLiteral("Lock Area"));
        QCOMPARE(f.hint(), QStringLiteral("Lock the selection area to continue to grid settings"));
        f.click();
        QCOMPARE(f.button()->text(), QStringLiteral("Unlock Area"));
        QCOMPARE(f.hint(), QStringLiteral("Selection area is locked. Configure grid settings to "
                                          "start categorization."));
        f.selection.clearSelection();
        QCOMPARE(f.hint(), QStringLiteral("Draw a selection rectangle by clicking and dragging on "
                                          "the image"));
    }
};

// Registers the class with the test runner; the moc include is needed for the Q_OBJECT class in
// this .cpp.
DUVUVED_TEST(SelectionAreaSectionTest)
#include "tst_SectionsSelection.moc"
