#include "TestRegistry.h"

#include "../species/SpeciesTestFixture.h"

#include "base/ToastProvider.h"
#include "base/io/FileAccess.h"
#include "base/io/FileDialogsScripted.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/FileNameDialog.h"
#include "files/CatalogFileSection.h"
#include "files/SpeciesCatalogFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "CompareByText.h" // after the headers whose enumerations it prints

DUVUVED_COMPARE_BY_TEXT(duvuved::Severity)

using namespace duvuved;
using namespace duvuved::test;

namespace {

// The first built-in flora group and one of its species.
SpeciesGroup floraGroup()
{
    for (const SpeciesGroup &group : BuiltInSpeciesCatalog::french().groups)
        if (group.type == QLatin1String("flora"))
            return group;
    return {};
}

Species floraSpecies()
{
    for (const Species &species : BuiltInSpeciesCatalog::french().species)
        if (species.groupId == floraGroup().id)
            return species;
    return {};
}

// A section of one mode, its dialogs answered from a script, in an English catalog.
struct SectionFixture : SpeciesFixture
{
    QTemporaryDir folder;
    ToastProvider toasts;
    FileDialogsScripted dialogs;
    FileAccess files{dialogs, folder.filePath(QStringLiteral("downloads"))};
    std::unique_ptr<CatalogFileSection> section;

    explicit SectionFixture(SpeciesType mode = SpeciesType::Fauna)
    {
        switchTo(QStringLiteral("en"));
        section = std::make_unique<CatalogFileSection>(messages, provider, toasts, files, mode);
    }

    // Saves through the naming dialog with `name` typed over the one offered.
    void saveAs(const std::optional<QString> &name = std::nullopt)
    {
        QTest::mouseClick(section->saveButton(), Qt::LeftButton);
        if (name) {
            section->nameDialog()->field()->selectAll();
            QTest::keyClicks(section->nameDialog()->field(), *name);
        }
        QTest::mouseClick(section->nameDialog()->saveButton(), Qt::LeftButton);
    }
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }
    QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void load(const QString &path)
    {
        dialogs.answerOpen(FileDialogs::Result::chosen(path));
        QTest::mouseClick(section->loadButton(), Qt::LeftButton);
    }
    QStringList downloads() { return QDir(files.downloadsDirectory()).entryList(QDir::Files); }
};

QByteArray catalogText(const QByteArray &members,
                       const QByteArray &fileType = "vodeza-deridezi-fauna-species")
{
    return "{\"fileType\": \"" + fileType + "\"" + (members.isEmpty() ? "" : ", ") + members + "}";
}

} // namespace

class SpeciesCatalogFileTest : public QObject
{
    Q_OBJECT
private slots:
    // A custom species of a built-in group carries that group's French record, whatever the
    // language and renames; loading it back drops that record.
    void builtInGroupOfCustomSpecies()
    {
        SectionFixture f;
        f.provider.updateDefaultGroup(kMollusks, {.name = QStringLiteral("Shells")});
        f.provider.addCustomSpecies(Species::makeCustom(QStringLiteral("Sea hare"), kMollusks));
        const QString path = f.folder.filePath(QStringLiteral("out.json"));
        f.dialogs.answerSave(FileDialogs::Result::chosen(path));
        f.saveAs();
        QCOMPARE(f.dialogs.calls().first().suggestedName,
                 QStringLiteral("fauna-species-catalog.json"));
        QCOMPARE(f.dialogs.calls().first().type.description,
                 QStringLiteral("fauna species catalog files"));
        QCOMPARE(f.toasts.message(),
                 QStringLiteral(
                     "Catalog saved: 1 groups, 1 species, 0 deleted items, 1 customizations"));
        QVERIFY(!f.section->nameDialog()->isVisible());

        const QByteArray text = f.read(path);
        QVERIFY(!text.endsWith('\n'));
        QVERIFY(text.contains("\n  \"fileType\": \"vodeza-deridezi-fauna-species\""));
        const QJsonObject file = QJsonDocument::fromJson(text).object();
        QCOMPARE(file.value("speciesType").toString(), QStringLiteral("fauna"));
        const QJsonObject group = file.value("groups").toArray().first().toObject();
        QCOMPARE(group.value("name").toString(), QStringLiteral("Mollusques"));
        QCOMPARE(group.value("description").toString(),
                 QStringLiteral("Animaux à corps mou, souvent avec coquilles"));
        QVERIFY(!file.contains("deletedEntries"));
        QCOMPARE(file.value("renamedItems").toArray().size(), 1);

        f.load(path);
        QCOMPARE(
            f.toasts.message(),
            QStringLiteral("Loaded 0 custom groups, 1 species, 0 deleted items, 1 customizations"));
        QVERIFY(f.provider.getCustomGroups().isEmpty());
        QCOMPARE(f.provider.getCustomSpecies(SpeciesType::Fauna).size(), 1);
    }

    // Only a flora rename: the fauna file carries it and nothing of its own.
    void faunaFileWithFloraRenameOnly()
    {
        SectionFixture f;
        f.provider.updateDefaultSpecies(*floraSpecies().id, {.name = QStringLiteral("Kelp")});
        f.dialogs.setNativeDialogsAvailable(false);
        f.saveAs(QStringLiteral("mine "));
        QCOMPARE(f.downloads(), QStringList{QStringLiteral("mine .json")}); // space kept
        QCOMPARE(f.toasts.message(),
                 QStringLiteral(
                     "Catalog saved: 0 groups, 0 species, 0 deleted items, 1 customizations"));
        const QJsonObject file =
            QJsonDocument::fromJson(f.read(f.files.downloadsDirectory() + "/mine .json")).object();
        QCOMPARE(file.value("groups").toArray().size(), 0);
        QCOMPARE(file.value("species").toArray().size(), 0);
    }

    void nothingToSave()
    {
        SectionFixture f;
        f.provider.addCustomGroup(SpeciesGroup::makeCustom(
            QStringLiteral("flora"), QStringLiteral("F"), {}, QStringLiteral("#101010"), 9));
        f.provider.removeDefaultSpecies(*floraSpecies().id);
        f.saveAs();
        QCOMPARE(f.toasts.message(), QStringLiteral("No custom data to save"));
        QCOMPARE(f.toasts.severity(), Severity::Warning);
        QVERIFY(f.dialogs.calls().isEmpty());
        QVERIFY(!f.section->nameDialog()->isVisible());
    }

    // A cancelled save writes nothing anywhere and says nothing; a failed write keeps the
    // naming dialog open with the fixed English message.
    void cancelledAndFailedSaves()
    {
        SectionFixture f;
        f.provider.removeDefaultGroup(kFaunaOthers);
        f.dialogs.answerSave(FileDialogs::Result::cancelled());
        f.saveAs();
        QVERIFY(!f.toasts.isOpen());
        QVERIFY(f.downloads().isEmpty());
        QVERIFY(!f.section->nameDialog()->isVisible());

        f.dialogs.answerSave(FileDialogs::Result::chosen(f.folder.filePath("no/such/dir/x.json")));
        f.saveAs();
        QCOMPARE(f.toasts.message(), QStringLiteral("Failed to save fauna species"));
        QCOMPARE(f.toasts.severity(), Severity::Error);
        QVERIFY(f.section->nameDialog()->isVisible());
        QVERIFY(f.downloads().isEmpty());

        // A dialog that breaks down lands the file in the downloads folder.
        f.dialogs.answerSave(FileDialogs::Result::failed(QStringLiteral("portal gone")));
        QTest::mouseClick(f.section->nameDialog()->saveButton(), Qt::LeftButton);
        QCOMPARE(f.downloads(), QStringList{QStringLiteral("fauna-species-catalog.json")});
    }

    // What reading a file gives: a fault in the file's frame or in any record refuses it.
    void readRefusals_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        const QString invalid = QStringLiteral("speciesFile.load.invalid");
        const QByteArray lists = "\"groups\": [], \"species\": []";
        QTest::newRow("not JSON") << QByteArray("{") << "speciesFile.load.unreadable";
        QTest::newRow("groups missing") << catalogText("\"species\": []") << invalid;
        QTest::newRow("species not a list")
            << catalogText("\"groups\": [], \"species\": {}") << invalid;
        QTest::newRow("category file")
            << catalogText(lists, "vodeza-deridezi-categories") << invalid;
        QTest::newRow("group without id")
            << catalogText("\"groups\": [{\"type\": \"fauna\", \"name\": \"G\"}], \"species\": []")
            << invalid;
        QTest::newRow("group name a number")
            << catalogText("\"groups\": [{\"id\": \"g\", \"type\": \"fauna\", \"name\": 3}], "
                           "\"species\": []")
            << invalid;
        QTest::newRow("species without groupId")
            << catalogText("\"groups\": [], \"species\": [{\"id\": \"s\", \"name\": \"S\"}]")
            << invalid;
        QTest::newRow("species not an object")
            << catalogText("\"groups\": [], \"species\": [\"s\"]") << invalid;
        QTest::newRow("deletion without id")
            << catalogText(lists + ", \"deletedEntries\": [{\"type\": \"group\"}]") << invalid;
        QTest::newRow("renames not a list")
            << catalogText(lists + ", \"renamedItems\": 4") << invalid;
        QTest::newRow("valid, empty") << catalogText(lists) << QString();
    }
    void readRefusals()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        const speciescatalogfile::ReadResult read = speciescatalogfile::read(text);
        QCOMPARE(read.error.value_or(QString()), error);
        if (read.error)
            QVERIFY(read.content.isEmpty());
    }

    // The messages of a load, and that none of these changes the catalog.
    void loadRefusals_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("severity");
        const QByteArray species =
            "\"groups\": [], \"species\": [{\"id\": \"s\", \"groupId\": \"g\", \"name\": \"S\"}]";
        QTest::newRow("flora file saying fauna")
            << catalogText("\"speciesType\": \"fauna\", " + species,
                           "vodeza-deridezi-flora-species")
            << "This file contains flora species, but you're in fauna mode" << int(Severity::Error);
        QTest::newRow("nothing in it")
            << catalogText("\"groups\": [], \"species\": []")
            << "The loaded file contains no species data" << int(Severity::Warning);
        QTest::newRow("missing groups") << catalogText("\"species\": []")
                                        << "Invalid species file format" << int(Severity::Error);
        QTest::newRow("unusable record")
            << catalogText("\"groups\": [{\"id\": \"g\"}], \"species\": []")
            << "Invalid species file format" << int(Severity::Error);
    }
    void loadRefusals()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        QFETCH(int, severity);
        SectionFixture f;
        f.provider.updateDefaultGroup(kMollusks, {.name = QStringLiteral("Shells")});
        const UserCustomizations before = f.provider.exportUserCustomizations();
        f.load(f.write(QStringLiteral("in.json"), text));
        QCOMPARE(f.toasts.message(), message);
        QCOMPARE(int(f.toasts.severity()), severity);
        QCOMPARE(f.provider.exportUserCustomizations(), before);
        QCOMPARE(f.dialogs.calls().size(), 1);
    }

    // A file with deletions replaces the whole registry (flora deletions come back); a file
    // without renames clears them all.
    void loadReplacesRegistries()
    {
        SectionFixture f;
        f.provider.removeDefaultSpecies(*floraSpecies().id);
        f.provider.updateDefaultSpecies(*floraSpecies().id, {.name = QStringLiteral("x")});
        f.provider.updateDefaultGroup(*floraGroup().id, {.name = QStringLiteral("Weeds")});
        const QByteArray text =
            catalogText("\"groups\": [], \"species\": [], \"deletedEntries\": [{\"id\": \"" +
                        kFaunaOthers.toUtf8() +
                        "\", \"type\": \"group\", \"name\": \"Others\", \"deletedAt\": "
                        "\"2025-01-01T00:00:00.000Z\"}]");
        f.load(f.write(QStringLiteral("in.json"), text));
        QCOMPARE(
            f.toasts.message(),
            QStringLiteral("Loaded 0 custom groups, 0 species, 1 deleted items, 0 customizations"));
        QVERIFY(f.provider.getSpeciesById(*floraSpecies().id));
        QVERIFY(!f.provider.getGroupById(kFaunaOthers));
        QCOMPARE(f.provider.exportUserCustomizations().renamedItems, QList<RenamedItem>{});
        QCOMPARE(f.provider.getGroupById(*floraGroup().id)->name,
                 BuiltInSpeciesCatalog::english().groupById(*floraGroup().id)->name);
    }

    // The mode's custom entries are replaced; the other mode's stay.
    void loadKeepsOtherMode()
    {
        SectionFixture f;
        const QString floraOwn = f.provider.addCustomGroup(SpeciesGroup::makeCustom(
            QStringLiteral("flora"), QStringLiteral("F"), {}, QStringLiteral("#101010"), 9));
        f.provider.addCustomSpecies(Species::makeCustom(QStringLiteral("Flora one"), floraOwn));
        f.provider.addCustomSpecies(Species::makeCustom(QStringLiteral("Old fauna"), kMollusks));
        f.provider.addCustomSpecies(
            Species::makeCustom(QStringLiteral("Orphan"), QStringLiteral("gone")));
        const QByteArray text = catalogText(
            "\"groups\": [{\"id\": \"g1\", \"type\": \"fauna\", \"sortOrder\": 7, \"color\": "
            "\"#102030\", \"name\": \"Tunicates\"}], \"species\": [{\"id\": \"s1\", \"groupId\": "
            "\"g1\", \"name\": \"Sea squirt\"}]");
        f.load(f.write(QStringLiteral("in.json"), text));
        QCOMPARE(namesOf(f.provider.getCustomGroups()), (QStringList{"F", "Tunicates"}));
        QCOMPARE(namesOf(f.provider.exportUserCustomizations().customSpecies.value()),
                 (QStringList{"Flora one", "Orphan", "Sea squirt"}));
    }

    // Which dialog comes next, and what it says, when the first one does not give a file.
    void openFallbacks()
    {
        SectionFixture f;
        // A native dialog cancelled: silent, no second chooser.
        f.dialogs.answerOpen(FileDialogs::Result::cancelled());
        QTest::mouseClick(f.section->loadButton(), Qt::LeftButton);
        QVERIFY(!f.toasts.isOpen());
        QCOMPARE(f.dialogs.kinds(), QList{FileDialogsScripted::Kind::Open});

        // An unreadable file from the native dialog: asked again through the plain chooser.
        f.dialogs.answerOpen(FileDialogs::Result::chosen(f.write("bad.json", "not json")));
        f.dialogs.answerChooser(FileDialogs::Result::noFile());
        QTest::mouseClick(f.section->loadButton(), Qt::LeftButton);
        QCOMPARE(f.dialogs.kinds().mid(1),
                 (QList{FileDialogsScripted::Kind::Open, FileDialogsScripted::Kind::Chooser}));
        QCOMPARE(f.toasts.message(), QStringLiteral("No file selected"));

        // Without native dialogs: the chooser; a file that is not JSON.
        f.toasts.close();
        f.dialogs.setNativeDialogsAvailable(false);
        f.dialogs.answerChooser(FileDialogs::Result::chosen(f.folder.filePath("bad.json")));
        QTest::mouseClick(f.section->loadButton(), Qt::LeftButton);
        QCOMPARE(f.toasts.message(), QStringLiteral("Unable to load species data"));
        f.toasts.close();
        f.dialogs.answerChooser(FileDialogs::Result::cancelled());
        QTest::mouseClick(f.section->loadButton(), Qt::LeftButton);
        QVERIFY(!f.toasts.isOpen());
    }
};

DUVUVED_TEST(SpeciesCatalogFileTest)
#include "tst_SpeciesCatalogFile.moc"
