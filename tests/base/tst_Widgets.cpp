/*
 * Tests the shared widget set one behaviour at a time. It covers the build version and
 * VersionChip, Section's collapsible header and completion mark, Stepper step states and label
 * fonts, Badge placement on its target, ToggleButtonGroup's single selection, ActionButton clicks
 * and eliding, ModalDialog margins and height, and ManagementButton's floating position. Each test
 * builds its own widgets and shows them where geometry or visibility matters. QSignalSpy separates
 * signals from user input from those caused by programmatic changes, and QTRY_ waits where a
 * result appears only after events are processed.
 */
#include "TestRegistry.h"

#include "base/Messages.h"
#include "base/Version.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Badge.h"
#include "base/widgets/ManagementButton.h"
#include "base/widgets/ModalDialog.h"
#include "base/widgets/Section.h"
#include "base/widgets/Stepper.h"
#include "base/widgets/ToggleButtonGroup.h"
#include "base/widgets/VersionChip.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace duvuved;

class WidgetsTest : public QObject
{
    Q_OBJECT
private slots:
    void versionFromTheBuild()
    {
        // The expected text must match the version the build defines.
        QCOMPARE(Version::version(), QStringLiteral("2.3.2"));
        QCOMPARE(Version::formattedVersion(), QStringLiteral("v2.3.2"));
        // The prefix defaults to "v" and can be replaced, including with one that ends in a space.
        QCOMPARE(Version::formattedVersion(QStringLiteral("version ")),
                 QStringLiteral("version 2.3.2"));
    }

    void versionChipInBothLanguages()
    {
        Messages messages;
        QVERIFY(messages.load(QStringLiteral("fr")));
        QWidget window;
        auto *chip = new VersionChip(messages, &window);
        window.show();
        QCOMPARE(chip->text(), QStringLiteral("v2.3.2"));
        QCOMPARE(chip->toolTip(), QStringLiteral("Version : 2.3.2"));
        // The chip has a fixed height of 18 pixels.
        QCOMPARE(chip->height(), 18);
        QVERIFY(messages.load(QStringLiteral("en")));
        // The tooltip follows a later language change on the same chip; QTRY_ waits for the
        // retranslation.
        QTRY_COMPARE(chip->toolTip(), QStringLiteral("Version: 2.3.2"));
        QCOMPARE(chip->text(), QStringLiteral("v2.3.2"));
    }

    void sectionTogglesByUserOnly()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *section = new Section;
        section->setTitle(QStringLiteral("Grille"));
        section->setGlyph(QStringLiteral("grid_on"));
        auto *body = new QLabel(QStringLiteral("contenu"));
        section->setContent(body);
        layout->addWidget(section);
        window.show();
        QSignalSpy toggled(section, &Section::toggled);
        QSignalSpy changed(section, &Section::expandedChanged);

        QVERIFY(!section->isExpanded());
        QVERIFY(!body->isVisible());
        // Expanding from code shows the body and fires expandedChanged, but not toggled, which is
        // reserved for the user.
        section->setExpanded(true);
        QVERIFY(body->isVisible());
        QCOMPARE(toggled.size(), 0);
        QCOMPARE(changed.size(), 1);

        QTest::mouseClick(section->header(), Qt::LeftButton, {}, QPoint(30, 10));
        QVERIFY(!section->isExpanded());
        QVERIFY(!body->isVisible());
        QCOMPARE(toggled.size(), 1);
        // toggled carries the new expanded state, false after collapsing.
        QCOMPARE(toggled.last().first().toBool(), false);

        section->header()->setFocus();
        // Space on the focused header toggles it as a click does.
        QTest::keyClick(section->header(), Qt::Key_Space);
        QVERIFY(section->isExpanded());
        QCOMPARE(toggled.size(), 2);
    }

    void sectionCompletionMark()
    {
        Section section;
        section.setTitle(QStringLiteral("Image"));
        section.show();
        // Counts the header's visible labels that hold a pixmap, which are the icons it shows.
        const auto visibleIcons = [&] {
            int n = 0;
            for (auto *label : section.header()->findChildren<QLabel *>())
                n += label->isVisible() && !label->pixmap().isNull() ? 1 : 0;
            return n;
        };
        const int before = visibleIcons(); // the chevron only, no glyph yet
        section.setCompleted(true);
        // Marking the section completed adds exactly one icon, and clearing it removes that icon.
        QCOMPARE(visibleIcons(), before + 1);
        section.setCompleted(false);
        QCOMPARE(visibleIcons(), before);
    }

    void stepperStates_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("states");
        // One letter per step: D done, A active, P pending. An index of -1 or past the end leaves
        // all steps pending, and steps before the active one are done.
        QTest::newRow("none active") << -1 << "PPPP";
        QTest::newRow("out of range") << 4 << "PPPP";
        QTest::newRow("first") << 0 << "APPP";
        QTest::newRow("middle") << 2 << "DDAP";
        QTest::newRow("last") << 3 << "DDDA";
    }
    void stepperStates()
    {
        QFETCH(int, active);
        QFETCH(QString, states);
        Stepper stepper;
        stepper.setLabels(
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        stepper.setActiveIndex(active);
        QString seen;
        for (int i = 0; i < 4; ++i) {
            switch (stepper.stateOf(i)) {
            case Stepper::StepState::Done:
                seen += QLatin1Char('D');
                break;
            case Stepper::StepState::Active:
                seen += QLatin1Char('A');
                break;
            case Stepper::StepState::Pending:
                seen += QLatin1Char('P');
                break;
            }
        }
        QCOMPARE(seen, states);
    }

    // In a narrow panel, long French words are set smaller so they stay within their step;
    // short labels keep the normal size.
    void stepperLabelsFitTheirSteps()
    {
        Stepper stepper;
        const QStringList labels{
            QStringLiteral("Charger l'image"),     QStringLiteral("Sélectionner la zone"),
            QStringLiteral("Verrouiller la zone"), QStringLiteral("Configurer la grille"),
            QStringLiteral("Catégoriser"),         QStringLiteral("Enregistrer les résultats")};
        stepper.setLabels(labels);
        const int width = 380;
        // 380 / 6 = 63 pixels per step.
        const int step = width / int(labels.size());
        for (int i = 0; i < labels.size(); ++i) {
            const QFontMetrics fm(stepper.labelFontFor(i, width));
            for (const QString &word : labels[i].split(QLatin1Char(' ')))
                QVERIFY2(fm.horizontalAdvance(word) < step, qPrintable(word));
        }
        // With ample width the font keeps its normal 12-pixel size.
        QCOMPARE(stepper.labelFontFor(0, 2000).pixelSize(), 12);
    }

    void badgeFollowsItsTarget()
    {
        QWidget window;
        window.resize(200, 200);
        auto *target = new QWidget(&window);
        target->setGeometry(50, 60, 40, 40);
        auto *badge = new Badge;
        badge->setDiameter(20);
        // The offset of 6 makes the badge overhang the target's top-right corner by 6 pixels on
        // each axis.
        badge->attachTo(target, 6);
        window.show();
        // A count of 0 keeps the badge hidden.
        QVERIFY(!badge->isVisible()); // count 0
        badge->setCount(3);
        QVERIFY(badge->isVisible());
        QCOMPARE(badge->displayText(), QStringLiteral("3"));
        QCOMPARE(badge->geometry().right(), target->geometry().right() + 6);
        QCOMPARE(badge->geometry().top(), target->geometry().top() - 6);
        target->move(100, 100);
        // After the move, the top is the target's 100 minus the 6-pixel offset.
        QCOMPARE(badge->geometry().top(), 94);
        target->hide();
        // The badge hides and shows with its target.
        QVERIFY(!badge->isVisible());
        target->show();
        QVERIFY(badge->isVisible());
        badge->setCount(150);
        // Counts above 99 are shown as "99+".
        QCOMPARE(badge->displayText(), QStringLiteral("99+"));
    }

    void toggleGroupSelectsOne()
    {
        ToggleButtonGroup group;
        group.addButton(1, QStringLiteral("Un"));
        group.addButton(2, QStringLiteral("Deux"));
        group.setCurrentId(1);
        group.show();
        QSignalSpy changed(&group, &ToggleButtonGroup::currentIdChanged);
        QTest::mouseClick(group.button(2), Qt::LeftButton, {}, group.button(2)->rect().center());
        QCOMPARE(group.currentId(), 2);
        QVERIFY(group.button(2)->isChecked());
        QVERIFY(!group.button(1)->isChecked());
        // Clicking the selected one keeps it selected.
        QTest::mouseClick(group.button(2), Qt::LeftButton, {}, group.button(2)->rect().center());
        QCOMPARE(group.currentId(), 2);
        QVERIFY(group.button(2)->isChecked());
        // Clicking the selected button again keeps the selection and emits nothing more, so only
        // the first change counts.
        QCOMPARE(changed.size(), 1);
    }

    void disabledButtonIgnoresClicks()
    {
        ActionButton button(ActionButton::Variant::Filled, Theme::primary, QStringLiteral("save"));
        button.setText(QStringLiteral("Enregistrer"));
        button.show();
        QSignalSpy clicked(&button, &ActionButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
        QCOMPARE(clicked.size(), 1);
        button.setEnabled(false);
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
        // Once disabled, the click is ignored and the count stays at 1.
        QCOMPARE(clicked.size(), 1);
    }

    // At its own size a button shows its whole text; only a narrower one cuts it.
    void buttonTextWholeAtItsSize_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << int(ActionButton::Variant::Text) << QString()
                              << QStringLiteral("Annuler");
        QTest::newRow("filled, glyph")
            << int(ActionButton::Variant::Filled) << QStringLiteral("save")
            << QStringLiteral("Enregistrer la session");
        QTest::newRow("outlined, glyph")
            << int(ActionButton::Variant::Outlined) << QStringLiteral("download")
            << QStringLiteral("Exporter fichiers R");
        QTest::newRow("long") << int(ActionButton::Variant::Filled) << QStringLiteral("check")
                              << QStringLiteral("Confirmer les paramètres de grille");
    }

    void buttonTextWholeAtItsSize()
    {
        QFETCH(int, variant);
        QFETCH(QString, glyph);
        QFETCH(QString, text);
        ActionButton button(ActionButton::Variant(variant), Theme::primary, glyph);
        button.setText(text);
        // At its size hint the text is shown in full.
        button.resize(button.sizeHint());
        QCOMPARE(button.shownText(), text);
        // Twenty pixels narrower than the hint forces an ellipsis (U+2026) at the end.
        button.resize(button.sizeHint().width() - 20, button.sizeHint().height());
        QVERIFY(button.shownText().endsWith(QChar(0x2026)));
    }

    // The title keeps its room once the dialog is shown (Qt clears label margins on polish).
    void dialogTitleKeepsItsMargins()
    {
        ModalDialog dialog;
        dialog.setTitle(QStringLiteral("Enregistrer l'analyse"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLabel *title = dialog.findChild<QLabel *>();
        QCOMPARE(title->text(), dialog.title());
        // After polish the title still has 24 pixels left and right and 16 pixels top and bottom.
        QCOMPARE(title->contentsMargins(), QMargins(24, 16, 24, 16));
    }

    // Wrapped text given while the dialog is hidden still fits once it is shown.
    void dialogOpensTallEnoughForTextGivenWhileHidden()
    {
        ModalDialog dialog;
        dialog.setTitle(QStringLiteral("Title"));
        dialog.resize(320, 120);
        auto *text = new QLabel(QStringLiteral("A long line of wrapped words ").repeated(12));
        text->setWordWrap(true);
        dialog.setContent(text);
        // Pending events run while the dialog is still hidden, the situation this test covers.
        QCoreApplication::processEvents();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The dialog must become at least as tall as its layout needs at its final width; QTRY_
        // waits for that resize.
        QTRY_VERIFY(dialog.height() >= dialog.layout()->totalHeightForWidth(dialog.width()));
        QVERIFY(text->geometry().bottom() < dialog.height());
    }

    void managementButtonFloatsAtCorner()
    {
        QWidget window;
        window.resize(800, 600);
        auto *button = new ManagementButton;
        button->floatInWindow(&window);
        window.show();
        QVERIFY(button->isVisible());
        QSignalSpy clicked(button, &ManagementButton::clicked);
        const auto discRight = [&] {
            // The disc's edge is the centre plus half the diameter; the 1-pixel tolerance below
            // covers integer rounding.
            return button->geometry().center().x() + button->diameter() / 2;
        };
        const auto discBottom = [&] {
            return button->geometry().center().y() + button->diameter() / 2;
        };
        // The disc sits 20 pixels from the window's right and bottom edges.
        QVERIFY(qAbs(discRight() - (800 - 20)) <= 1);
        QVERIFY(qAbs(discBottom() - (600 - 20)) <= 1);
        // It stays above content added to the window later.
        auto *later = new QWidget(&window);
        later->setGeometry(window.rect());
        later->show();
        // A sibling added later covers the whole window, yet the button is still the child found
        // at its centre, so it stays on top.
        QCOMPARE(window.childAt(button->geometry().center()), button);
        window.resize(1000, 700);
        // The position follows the window's resize; QTRY_ waits for it.
        QTRY_VERIFY(qAbs(discRight() - (1000 - 20)) <= 1);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(clicked.size(), 1);
    }
};

DUVUVED_TEST(WidgetsTest)
#include "tst_Widgets.moc"
