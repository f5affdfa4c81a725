#include "TestRegistry.h"

#include "E2eSession.h"

#include "app/manage/ManagementDialog.h"
#include "app/manage/ManagementWiring.h"
#include "app/sections/CategorySwatch.h"
#include "app/sidepanel/PanelFooter.h"
#include "app/toolbar/MainToolbar.h"
#include "app/toolbar/ToolbarModeGroup.h"
#include "base/ToastProvider.h"
#include "base/widgets/Chip.h"
#include "base/widgets/ElidedLabel.h"
#include "base/widgets/ManagementButton.h"
#include "categories/CategoryProvider.h"
#include "files/SaveDialog.h"
#include "files/SaveLoadController.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"
#include "specimens/geometry/ShapeBuilders.h"

#include <QAbstractButton>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTextDocument>
#include <QToolTip>
#include <QUuid>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// A name that Qt would take for markup if a label or tooltip let it, and the photo's name,
// which cannot hold a slash; each is known by a word of it.
const QString kName = QStringLiteral("Ulva <b>bold</b> & co");
const QString kPhotoName = QStringLiteral("P12 <b>xq7 & co");
const QList<std::pair<QString, QString>> kNames{{QStringLiteral("bold"), kName},
                                                {QStringLiteral("xq7"), kPhotoName}};

// The characters a text shows in a widget that reads it in `format`.
QString rendered(const QString &text, Qt::TextFormat format)
{
    const bool rich =
        format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich)
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// The program's own classes around a widget, its own first: where on screen it is. A class
// that serves several places (fauna's and flora's) is also named with the object's name.
QStringList placeOf(const QWidget *widget)
{
    QStringList place;
    for (const QObject *o = widget; o; o = o->parent()) {
        const QString name = QString::fromLatin1(o->metaObject()->className());
        if (!name.startsWith(QLatin1String("duvuved::")))
            continue;
        place << name.mid(9);
        if (!o->objectName().isEmpty())
            place << name.mid(9) + QLatin1Char('#') + o->objectName();
    }
    return place;
}

// Every text of every window that shows the name, checked to show it as typed; the places
// where it was seen are added to `seen`.
class NameInspector
{
public:
    QSet<QString> seen;

    void inspectWindows()
    {
        // Inspecting a window runs the event loop, which may close and delete another one.
        QList<QPointer<QWidget>> windows;
        for (QWidget *window : QApplication::topLevelWidgets())
            windows.append(window);
        for (const QPointer<QWidget> &window : std::as_const(windows))
            if (window && window->isVisible() &&
                window->objectName() != QLatin1String("qtooltip_label"))
                inspect(window);
    }

private:
    void expectName(const QWidget *widget, const QString &raw, const QString &shown)
    {
        for (const auto &[word, name] : kNames) {
            if (!raw.contains(word) && !shown.contains(word))
                continue;
            const QStringList place = placeOf(widget);
            QVERIFY2(shown.contains(name),
                     qPrintable(QStringLiteral("%1 shows \"%2\"").arg(place.join(u'<'), shown)));
            seen.unite(QSet<QString>(place.cbegin(), place.cend()));
        }
    }

    void inspect(QWidget *root)
    {
        // Waiting for a tooltip runs the event loop, which may delete widgets found before.
        QList<QPointer<QWidget>> widgets{root};
        for (QWidget *child : root->findChildren<QWidget *>())
            widgets.append(child);
        for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
            if (!widget)
                continue;
            if (const auto *label = qobject_cast<QLabel *>(widget))
                expectName(label, label->text(), rendered(label->text(), label->textFormat()));
            // The widgets that paint their text themselves draw it as it is.
            else if (const auto *button = qobject_cast<QAbstractButton *>(widget))
                expectName(button, button->text(), button->text());
            else if (const auto *chip = qobject_cast<Chip *>(widget))
                expectName(chip, chip->text(), chip->text());
            else if (const auto *elided = qobject_cast<ElidedLabel *>(widget))
                expectName(elided, elided->text(), elided->text());
            else if (const auto *edit = qobject_cast<QLineEdit *>(widget))
                expectName(edit, edit->text(), edit->text());
            else if (const auto *combo = qobject_cast<QComboBox *>(widget))
                for (int i = 0; i < combo->count(); ++i)
                    expectName(combo, combo->itemText(i), combo->itemText(i));
            const QString tip = widget->toolTip();
            if (widget->isVisible() &&
                (tip.contains(QLatin1String("bold")) || tip.contains(QLatin1String("xq7"))))
                inspectToolTip(widget);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The tooltip as it comes up when the pointer rests on the widget: the characters of the
    // widget's tooltip, nothing taken for markup.
    void inspectToolTip(QWidget *widget)
    {
        const QString typed = widget->toolTip();
        QToolTip::hideText();
        const QPoint centre = widget->rect().center();
        QHelpEvent help(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
        QCoreApplication::sendEvent(widget, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QTRY_COMPARE(rendered(QToolTip::text(), Qt::AutoText), typed);
        expectName(widget, typed, rendered(QToolTip::text(), Qt::AutoText));
        seen.insert(QStringLiteral("tooltip"));
        QToolTip::hideText();
    }
};

} // namespace

// A name typed with characters that look like markup shows as typed in every list, row, chip,
// notice, drop-down and tooltip: a species, group, category, station and photo of that name.
class NamesAsTypedTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void everyPlaceShowsTheNameAsTyped()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(kPhotoName + QStringLiteral(".png"));
        QVERIFY(patternPhoto(900, 600).save(photo, "PNG"));
        E2eSession session;
        QVERIFY(session.isRunning());
        AppState &state = session.state();
        QVERIFY(session.loadPhoto(photo));
        QTest::keyClicks(session.find<ImageStationSection>()->stationField()->lineEdit(), kName);
        NameInspector names;
        const auto inspected = [&names] {
            names.inspectWindows();
            return !QTest::currentTestFailed();
        };

        // Categories: the category's button, the Fill button's tooltip, the palette's swatch
        // and the category manager's row.
        const Category named{QUuid::createUuid().toString(QUuid::WithoutBraces), kName,
                             QStringLiteral("rgba(255, 139, 243, 0.5)")};
        QList<Category> categories = state.categories().categories();
        categories.append(named);
        state.categories().setCategories(categories);
        QVERIFY(session.selectLockAndConfirm({100, 100}, {500, 500}));
        QTest::mouseClick(session.categoryButton(named.id), Qt::LeftButton);
        session.click(session.cellCentre(0, 0));
        QCOMPARE(state.categories().cellCategories().size(), 1);
        QVERIFY(inspected());
        session.main().sidePanel()->setCollapsed(true);
        QTRY_VERIFY(session.find<CategorySwatch>() && session.find<CategorySwatch>()->isVisible());
        QVERIFY(inspected());
        session.main().sidePanel()->setCollapsed(false);
        QTest::mouseClick(session.main().managementButton(), Qt::LeftButton);
        QVERIFY(session.main().management()->dialog());
        QVERIFY(inspected());
        session.main().management()->dialog()->accept();
        QTRY_VERIFY(!session.main().management()->dialog());

        // The save dialog proposes a file named after the photo.
        QTest::mouseClick(session.main().sidePanel()->footer()->saveButton(), Qt::LeftButton);
        SaveDialog *save = session.main().saveLoad()->saveDialog();
        QTRY_VERIFY(save->isVisible());
        QVERIFY(inspected());
        save->reject();
        QTRY_VERIFY(!save->isVisible());

        // Fauna: a group and a species of the name, one animal marked.
        const QString faunaGroup = state.species().addCustomGroup(SpeciesGroup::makeCustom(
            QStringLiteral("fauna"), kName, kName, QStringLiteral("#336699"), 100));
        const QString faunaSpecies =
            state.species().addCustomSpecies(Species::makeCustom(kName, faunaGroup));
        QTest::mouseClick(session.main().toolbar()->modeGroup()->button(AnalysisMode::Fauna),
                          Qt::LeftButton);
        state.specimens().setSelectedGroupId(faunaGroup);
        state.specimens().setSelectedSpeciesId(faunaSpecies);
        session.click({300, 300});
        QTRY_COMPARE(state.specimens().specimenCount(SpecimenType::Fauna), 1);
        QVERIFY(inspected());
        QTest::mouseClick(session.main().managementButton(), Qt::LeftButton);
        QVERIFY(session.main().management()->dialog());
        QVERIFY(inspected());
        session.main().management()->dialog()->accept();
        QTRY_VERIFY(!session.main().management()->dialog());
        // A notification that names the species.
        state.toasts().toast(
            state.messages().text(QStringLiteral("speciesManager.species.inUse"),
                                  {{QStringLiteral("0"), kName}, {QStringLiteral("1"), 1}}),
            Severity::Error);
        QVERIFY(inspected());

        // Flora: calibrated, a group and a species of the name, one outline.
        const QString floraGroup = state.species().addCustomGroup(SpeciesGroup::makeCustom(
            QStringLiteral("flora"), kName, QString(), QStringLiteral("#2e7d32"), 100));
        const QString floraSpecies =
            state.species().addCustomSpecies(Species::makeCustom(kName, floraGroup));
        QTest::mouseClick(session.main().toolbar()->modeGroup()->button(AnalysisMode::Flora),
                          Qt::LeftButton);
        state.specimens().addScalePoint({0, 0});
        state.specimens().addScalePoint({632.4, 0});
        state.specimens().completeScaleCalibration();
        state.specimens().setSelectedGroupId(floraGroup);
        state.specimens().setSelectedSpeciesId(floraSpecies);
        Specimen outline;
        outline.type = SpecimenType::Flora;
        outline.speciesName = kName;
        outline.speciesId = floraSpecies;
        outline.group = kName;
        outline.groupId = floraGroup;
        outline.groupColor = QStringLiteral("#2e7d32");
        outline.coordinates = createCircleShape({300, 300}, 40);
        outline.area = 438.1;
        state.specimens().addSpecimen(outline);
        QVERIFY(inspected());

        // Every kind of place was reached.
        for (const char *place :
             {"ToolbarFileGroup", "ImageStationSection", "CategoryButton", "FillButton",
              "CategorySwatch", "CategoryItem", "SaveDialog", "SpeciesSection#faunaSpeciesSection",
              "SpecimenEntry#faunaEntry", "SpeciesRow", "GroupRow", "Toast",
              "SpeciesSection#floraSpeciesSection", "SpecimenEntry#floraEntry", "SelectField",
              "tooltip"})
            QVERIFY2(names.seen.contains(QString::fromLatin1(place)), place);
    }
};

DUVUVED_TEST(NamesAsTypedTest)
#include "tst_NamesAsTyped.moc"
