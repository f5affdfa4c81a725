#include "TestRegistry.h"

#include "app/sections/SelectionAreaSection.h"
#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Theme.h"
#include "categories/SelectionProvider.h"

#include <QLabel>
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
        messages.load(QStringLiteral("fr"));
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

    void textsFollowLanguageSwitch()
    {
        SelectionSectionFixture f;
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

DUVUVED_TEST(SelectionAreaSectionTest)
#include "tst_SectionsSelection.moc"
