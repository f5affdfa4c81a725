/*
 * Tests drive a CatalogFileSection of one species mode through scripted file dialogs, checking
 * what saving writes, what reading refuses and what loading changes in the species provider. Each
 * slot builds a fresh fixture holding a temporary folder, toasts, scripted dialogs, file access
 * with a downloads folder inside that temporary folder, a specimen provider and the section. A
 * test queues each dialog answer before clicking the button that asks for it. Loads finish off the
 * interface thread, so every load waits for loadFinished and for isLoading to clear before the
 * toast and provider are checked.
 */
#include "TestRegistry.h"

#include "../species/SpeciesTestFixture.h"

#include "base/ToastProvider.h"
#include "base/io/FileAccess.h"
#include "base/io/FileDialogsScripted.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/FileNameDialog.h"
#include "files/CatalogFileSection.h"
#include "files/SpeciesCatalogFile.h"
#include "specimens/SpecimenProvider.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "CompareByText.h"

using namespace duvuved;
using namespace duvuved::test;

namespace {

// The first built-in flora group and one of its species.
SpeciesGroup floraGroup()
{
    // Scans the French built-in groups in order and returns the first whose type is flora; if none
    // is flora, a default-constructed group comes back.
    for (const SpeciesGroup &group : BuiltInSpeciesCatalog::french().groups)
        if (group.type == QLatin1String("flora"))
            return group;
    return {};
}

// Returns the first French built-in species whose groupId equals floraGroup()'s id; floraGroup()
// is called again for every species scanned.
Species floraSpecies()
{
    for (const Species &species : BuiltInSpeciesCatalog::french().species)
        if (species.groupId == floraGroup().id)
            return species;
    return {};
}

// A section of one mode, its dialogs answered from a script, in an English catalog.
struct CatalogSectionFixture : SpeciesFixture
{
    // Holds the files the tests write and the downloads folder, and both go when the fixture is
    // destroyed.
    QTemporaryDir folder;
    ToastProvider toasts;
    FileDialogsScripted dialogs;
    // File access takes its answers from the scripted dialogs; files saved without a dialog land
    // in the downloads subfolder, which downloads() lists.
    FileAccess files{dialogs, folder.filePath(QStringLiteral("downloads"))};
    // Built on the same species provider, so the section can tell which species and groups
    // specimens use, as keepsWhatSpecimensUse relies on.
    SpecimenProvider specimens{provider};
    // Held by pointer so it is built in the constructor body, after the switch to English.
    std::unique_ptr<CatalogFileSection> section;

    explicit CatalogSectionFixture(SpeciesType mode = SpeciesType::Fauna)
    {
        // Done before the section exists, so its toasts, suggested names and file types are the
        // English ones the tests compare.
        switchTo(QStringLiteral("en"));
        section = std::make_unique<CatalogFileSection>(messages, provider, specimens, toasts, files,
                                                       mode);
    }

    // Saves through the naming dialog with `name` typed over the one offered.
    void saveAs(const std::optional<QString> &name = std::nullopt)
    {
        // With something to save this opens the naming dialog; with nothing to save it only shows
        // a warning toast, as nothingToSave checks.
        QTest::mouseClick(section->saveButton(), Qt::LeftButton);
        if (name) {
            // Selecting the whole field first makes the typed name replace the offered one rather
            // than add to it.
            section->nameDialog()->field()->selectAll();
            QTest::keyClicks(section->nameDialog()->field(), *name);
        }
        // Clicking the naming dialog's Save is what asks for the save dialog, whose queued answer
        // decides where the file goes.
        QTest::mouseClick(section->nameDialog()->saveButton(), Qt::LeftButton);
    }
    // Writes into the temporary folder itself, not into downloads, and returns the path even when
    // the file could not be opened.
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }
    // Gives empty bytes when the file cannot be opened, so a file that is missing compares as
    // empty.
    QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Clicks Load and waits until the file, read off the interface thread, is dealt with.
    void clickLoad()
    {
        // The spy is attached before the click so that a finish arriving during the wait is
        // counted.
        QSignalSpy finished(section.get(), &CatalogFileSection::loadFinished);
        QTest::mouseClick(section->loadButton(), Qt::LeftButton);
        // QTRY_VERIFY runs the event loop until the background read is dealt with; exactly one
        // loadFinished then shows that one click made one load.
        QTRY_VERIFY(!section->isLoading());
        QCOMPARE(finished.count(), 1);
    }
    void load(const QString &path)
    {
        // Queues the open dialog's answer, which the click in clickLoad uses up.
        dialogs.answerOpen(FileDialogs::Result::chosen(path));
        clickLoad();
    }
    // Lists file names only, with no folders and no paths, so results compare to plain names.
    QStringList downloads() { return QDir(files.downloadsDirectory()).entryList(QDir::Files); }
};

// Builds a catalog text with fileType first and the members pasted in unescaped; the comma is
// added only for non-empty members, so catalogText("") gives {"fileType":
// "vodeza-deridezi-fauna-species"}.
QByteArray catalogText(const QByteArray &members,
                       const QByteArray &fileType = "vodeza-deridezi-fauna-species")
{
    return "{\"fileType\": \"" + fileType + "\"" + (members.isEmpty() ? "" : ", ") + members + "}";
}

} // namespace

// Every slot builds its own fixture in fauna mode, so no slot sees another's catalog changes,
// toasts or dialog calls.
class SpeciesCatalogFileTest : public QObject
{
    Q_OBJECT
private slots:
    // A custom species of a built-in group carries that group's French record, whatever the
    // language and renames; loading it back drops that record.
    void builtInGroupOfCustomSpecies()
    {
        CatalogSectionFixture f;
        // Renaming the built-in mollusk group is the one customization, and the custom species
        // below joins that group; the saved group record still carries the French name and
        // description.
        f.provider.updateDefaultGroup(kMollusks, {.name = QStringLiteral("Shells")});
        f.provider.addCustomSpecies(Species::makeCustom(QStringLiteral("Sea hare"), kMollusks));
        const QString path = f.folder.filePath(QStringLiteral("out.json"));
        // Queued before saveAs so that the save dialog asked by the naming dialog returns this
        // path.
        f.dialogs.answerSave(FileDialogs::Result::chosen(path));
        f.saveAs();
        // calls() records each dialog request in order; the first is the save dialog, carrying its
        // suggested name and file type.
        QCOMPARE(f.dialogs.calls().first().suggestedName,
                 QStringLiteral("fauna-species-catalog.json"));
        QCOMPARE(f.dialogs.calls().first().type.description,
                 QStringLiteral("fauna species catalog files"));
        QCOMPARE(
            f.toasts.message(),
            QStringLiteral("Catalog saved: 1 group, 1 species, 0 deleted items, 1 customization"));
        QVERIFY(!f.section->nameDialog()->isVisible());

        const QByteArray text = f.read(path);
        // The saved text has no final newline and is indented by two spaces, with fileType on its
        // own line.
        QVERIFY(!text.endsWith('\n'));
        QVERIFY(text.contains("\n  \"fileType\": \"vodeza-deridezi-fauna-species\""));
        const QJsonObject file = QJsonDocument::fromJson(text).object();
        QCOMPARE(file.value("speciesType").toString(), QStringLiteral("fauna"));
        const QJsonObject group = file.value("groups").toArray().first().toObject();
        QCOMPARE(group.value("name").toString(), QStringLiteral("Mollusques"));
        QCOMPARE(group.value("description").toString(),
                 QStringLiteral("Animaux à corps mou, souvent avec coquilles"));
        // With no deletions, the member is left out rather than written as an empty list.
        QVERIFY(!file.contains("deletedEntries"));
        QCOMPARE(file.value("renamedItems").toArray().size(), 1);

        // Loading the saved file back does not turn the built-in group record into a custom group,
        // so the custom groups stay empty while the species is restored.
        f.load(path);
        QCOMPARE(
            f.toasts.message(),
            QStringLiteral("Loaded 0 custom groups, 1 species, 0 deleted items, 1 customization"));
        QVERIFY(f.provider.getCustomGroups().isEmpty());
        QCOMPARE(f.provider.getCustomSpecies(SpeciesType::Fauna).size(), 1);
    }

    // Only a flora rename: the fauna file carries it and nothing of its own.
    void faunaFileWithFloraRenameOnly()
    {
        CatalogSectionFixture f;
        // Only a flora rename exists, yet the fauna file still counts it as a customization while
        // its group and species lists stay empty.
        f.provider.updateDefaultSpecies(*floraSpecies().id, {.name = QStringLiteral("Kelp")});
        // Without native dialogs the typed name goes straight into the downloads folder.
        f.dialogs.setNativeDialogsAvailable(false);
        f.saveAs(QStringLiteral("mine "));
        QCOMPARE(f.downloads(), QStringList{QStringLiteral("mine .json")}); // space kept
        QCOMPARE(
            f.toasts.message(),
            QStringLiteral("Catalog saved: 0 groups, 0 species, 0 deleted items, 1 customization"));
        const QJsonObject file =
            QJsonDocument::fromJson(f.read(f.files.downloadsDirectory() + "/mine .json")).object();
        QCOMPARE(file.value("groups").toArray().size(), 0);
        QCOMPARE(file.value("species").toArray().size(), 0);
    }

    void nothingToSave()
    {
        CatalogSectionFixture f;
        // A flora custom group and a flora deletion give the fauna section nothing to save.
        f.provider.addCustomGroup(SpeciesGroup::makeCustom(
            QStringLiteral("flora"), QStringLiteral("F"), {}, QStringLiteral("#101010"), 9));
        f.provider.removeDefaultSpecies(*floraSpecies().id);
        f.saveAs();
        QCOMPARE(f.toasts.message(), QStringLiteral("No custom data to save"));
        QCOMPARE(f.toasts.severity(), Severity::Warning);
        // The save dialog is never asked when there is nothing to save.
        QVERIFY(f.dialogs.calls().isEmpty());
        QVERIFY(!f.section->nameDialog()->isVisible());
    }

    // A cancelled save writes nothing anywhere and says nothing; a failed write keeps the
    // naming dialog open with the fixed English message.
    void cancelledAndFailedSaves()
    {
        CatalogSectionFixture f;
        // Deleting a built-in fauna group gives the section something to save, so the naming
        // dialog opens.
        f.provider.removeDefaultGroup(kFaunaOthers);
        f.dialogs.answerSave(FileDialogs::Result::cancelled());
        f.saveAs();
        QVERIFY(!f.toasts.isOpen());
        QVERIFY(f.downloads().isEmpty());
        QVERIFY(!f.section->nameDialog()->isVisible());

        // A path inside folders that do not exist makes the write fail; the error toast shows and
        // the naming dialog stays open for another try.
        f.dialogs.answerSave(FileDialogs::Result::chosen(f.folder.filePath("no/such/dir/x.json")));
        f.saveAs();
        QCOMPARE(f.toasts.message(), QStringLiteral("Failed to save fauna species"));
        QCOMPARE(f.toasts.severity(), Severity::Error);
        QVERIFY(f.section->nameDialog()->isVisible());
        QVERIFY(f.downloads().isEmpty());

        // A dialog that breaks down lands the file in the downloads folder.
        f.dialogs.answerSave(FileDialogs::Result::failed(QStringLiteral("portal gone")));
        // The naming dialog is still open from the failure, so its Save asks the save dialog
        // again, and that dialog's breakdown sends the file, under its suggested name, into
        // downloads.
        QTest::mouseClick(f.section->nameDialog()->saveButton(), Qt::LeftButton);
        QCOMPARE(f.downloads(), QStringList{QStringLiteral("fauna-species-catalog.json")});
    }

    // What reading a file gives: a fault in the file's frame or in any record refuses it.
    void readRefusals_data()
    {
        // Each row pairs a raw text with the error id expected; an empty id means the text is
        // accepted.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        const QString invalid = QStringLiteral("speciesFile.load.invalid");
        const QByteArray lists = "\"groups\": [], \"species\": []";
        // Text that is not JSON gives the unreadable id, while every other refusal in these rows
        // gives the invalid id.
        QTest::newRow("not JSON") << QByteArray("{") << "speciesFile.load.unreadable";
        QTest::newRow("groups missing") << catalogText("\"species\": []") << invalid;
        QTest::newRow("species not a list")
            << catalogText("\"groups\": [], \"species\": {}") << invalid;
        // The right shape under the categories fileType is still refused.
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
        const auto group = [](const QByteArray &id, const QByteArray &color) {
            return "{\"id\": \"" + id + "\", \"type\": \"fauna\", \"name\": \"G\", \"color\": \"" +
                   color + "\"}";
        };
        const auto species = [](const QByteArray &id, const QByteArray &name) {
            return "{\"id\": \"" + id + "\", \"groupId\": \"g\", \"name\": \"" + name + "\"}";
        };
        // A colour that cannot be parsed is refused, a missing colour is refused, and an rgba text
        // like the categories use is accepted.
        QTest::newRow("group colour no painter reads")
            << catalogText("\"groups\": [" + group("g", "banana") + "], \"species\": []")
            << invalid;
        QTest::newRow("group without colour")
            << catalogText("\"groups\": [{\"id\": \"g\", \"type\": \"fauna\", \"name\": \"G\"}], "
                           "\"species\": []")
            << invalid;
        QTest::newRow("group colour as categories have it")
            << catalogText("\"groups\": [" + group("g", "rgba(1, 2, 3, 0.5)") +
                           "], \"species\": []")
            << QString();
        // A repeated id refuses the whole file, for groups and species alike.
        QTest::newRow("group id twice")
            << catalogText("\"groups\": [" + group("g", "#102030") + ", " + group("g", "#203040") +
                           "], \"species\": []")
            << invalid;
        QTest::newRow("species id twice")
            << catalogText("\"groups\": [], \"species\": [" + species("s", "A") + ", " +
                           species("s", "B") + "]")
            << invalid;
        // A species name of 200 characters is read and one of 201 is refused; of the other bounds,
        // only the cases shown are checked: a 1001-character group description and a 201-character
        // rename are refused.
        QTest::newRow("species name at the bound")
            << catalogText("\"groups\": [], \"species\": [" + species("s", QByteArray(200, 'X')) +
                           "]")
            << QString();
        QTest::newRow("species name past the bound")
            << catalogText("\"groups\": [], \"species\": [" + species("s", QByteArray(201, 'X')) +
                           "]")
            << invalid;
        QTest::newRow("group description past its bound")
            << catalogText("\"groups\": [{\"id\": \"g\", \"type\": \"fauna\", \"name\": \"G\", "
                           "\"color\": \"#102030\", \"description\": \"" +
                           QByteArray(1001, 'X') + "\"}], \"species\": []")
            << invalid;
        QTest::newRow("rename past the bound")
            << catalogText(lists +
                           ", \"renamedItems\": [{\"id\": \"r\", \"type\": \"group\", "
                           "\"newName\": \"" +
                           QByteArray(201, 'X') + "\"}]")
            << invalid;
    }
    void readRefusals()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        const speciescatalogfile::ReadResult read = speciescatalogfile::read(text);
        // value_or(QString()) lets an accepted text compare to the empty id; a refused read must
        // also leave no content.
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
        // The fileType says flora while speciesType says fauna; the message names flora, so the
        // fileType decides the mode.
        QTest::newRow("flora file saying fauna")
            << catalogText("\"speciesType\": \"fauna\", " + species,
                           "vodeza-deridezi-flora-species")
            << "This file contains flora species, but you're in fauna mode" << int(Severity::Error);
        // A valid file with empty lists is only a warning, not an error.
        QTest::newRow("nothing in it")
            << catalogText("\"groups\": [], \"species\": []")
            << "The loaded file contains no species data" << int(Severity::Warning);
        QTest::newRow("missing groups") << catalogText("\"species\": []")
                                        << "Invalid species file format" << int(Severity::Error);
        // A group record lacking its type, name and colour gives the same message as a malformed
        // file.
        QTest::newRow("unusable record")
            << catalogText("\"groups\": [{\"id\": \"g\"}], \"species\": []")
            << "Invalid species file format" << int(Severity::Error);
    }
    void loadRefusals()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        QFETCH(int, severity);
        CatalogSectionFixture f;
        // A rename made before loading gives before something that a wrong replacement would
        // clear.
        f.provider.updateDefaultGroup(kMollusks, {.name = QStringLiteral("Shells")});
        const UserCustomizations before = f.provider.exportUserCustomizations();
        f.load(f.write(QStringLiteral("in.json"), text));
        QCOMPARE(f.toasts.message(), message);
        QCOMPARE(int(f.toasts.severity()), severity);
        // No refused load changes the customizations, and only the one open dialog is asked.
        QCOMPARE(f.provider.exportUserCustomizations(), before);
        QCOMPARE(f.dialogs.calls().size(), 1);
    }

    // A file with deletions replaces the whole registry (flora deletions come back); a file
    // without renames clears them all.
    void loadReplacesRegistries()
    {
        CatalogSectionFixture f;
        // The flora species is deleted and renamed and the flora group renamed, while the file
        // itself deletes only a fauna group.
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
            QStringLiteral("Loaded 0 custom groups, 0 species, 1 deleted item, 0 customizations"));
        // The deletion registry is replaced as a whole, so the flora species' deletion is gone and
        // the species is back.
        QVERIFY(f.provider.getSpeciesById(*floraSpecies().id));
        QVERIFY(!f.provider.getGroupById(kFaunaOthers));
        // The file has no renamedItems, so all renames are cleared, flora ones included, and the
        // flora group shows its English built-in name again.
        QCOMPARE(f.provider.exportUserCustomizations().renamedItems, QList<RenamedItem>{});
        QCOMPARE(f.provider.getGroupById(*floraGroup().id)->name,
                 BuiltInSpeciesCatalog::english().groupById(*floraGroup().id)->name);
    }

    // The mode's custom entries are replaced; the other mode's stay.
    void loadKeepsOtherMode()
    {
        CatalogSectionFixture f;
        // This flora group and its species belong to the other mode and must survive a fauna load.
        const QString floraOwn = f.provider.addCustomGroup(SpeciesGroup::makeCustom(
            QStringLiteral("flora"), QStringLiteral("F"), {}, QStringLiteral("#101010"), 9));
        f.provider.addCustomSpecies(Species::makeCustom(QStringLiteral("Flora one"), floraOwn));
        f.provider.addCustomSpecies(Species::makeCustom(QStringLiteral("Old fauna"), kMollusks));
        // A species whose group id matches no group; the expected list shows it stays after the
        // fauna load, while Old fauna is replaced.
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
        CatalogSectionFixture f;
        // A native dialog cancelled: silent, no second chooser.
        f.dialogs.answerOpen(FileDialogs::Result::cancelled());
        f.clickLoad();
        QVERIFY(!f.toasts.isOpen());
        QCOMPARE(f.dialogs.kinds(), QList{FileDialogsScripted::Kind::Open});

        // A native dialog that breaks down: the plain chooser, which gives no file.
        f.dialogs.answerOpen(FileDialogs::Result::failed(QStringLiteral("portal gone")));
        f.dialogs.answerChooser(FileDialogs::Result::noFile());
        f.clickLoad();
        // kinds() accumulates across loads; mid(1) skips the kind asked by the first load.
        QCOMPARE(f.dialogs.kinds().mid(1),
                 (QList{FileDialogsScripted::Kind::Open, FileDialogsScripted::Kind::Chooser}));
        QCOMPARE(f.toasts.message(), QStringLiteral("No file selected"));

        // Without native dialogs: the chooser; a file that is not JSON.
        f.toasts.close();
        f.dialogs.setNativeDialogsAvailable(false);
        f.dialogs.answerChooser(FileDialogs::Result::chosen(f.write("bad.json", "not json")));
        f.clickLoad();
        QCOMPARE(f.toasts.message(), QStringLiteral("Unable to load species data"));
        f.toasts.close();
        // A cancelled chooser is silent as well.
        f.dialogs.answerChooser(FileDialogs::Result::cancelled());
        f.clickLoad();
        QVERIFY(!f.toasts.isOpen());
    }

    // A file chosen in the open dialog that cannot be taken says why, at once: no second
    // chooser comes up, and the catalog stays as it was.
    void chosenFileThatCannotBeReadSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray whole =
            catalogText("\"groups\": [], \"species\": [{\"id\": \"s\", \"groupId\": \"" +
                        kMollusks.toUtf8() + "\", \"name\": \"Sea hare\"}]");
        // Half the text cuts the JSON short, so it cannot be parsed.
        QTest::newRow("cut short") << whole.left(whole.size() / 2);
        // The final brace is replaced by kMaxFileBytes spaces and a closing brace, so the JSON
        // stays valid while its length becomes whole.size() plus kMaxFileBytes, past the limit.
        QTest::newRow("larger than a catalog can be")
            << whole.left(whole.size() - 1) +
                   QByteArray(int(speciescatalogfile::kMaxFileBytes), ' ') + "}";
    }
    void chosenFileThatCannotBeReadSaysWhy()
    {
        QFETCH(QByteArray, content);
        CatalogSectionFixture f;
        const UserCustomizations before = f.provider.exportUserCustomizations();
        f.load(f.write(QStringLiteral("in.json"), content));
        // Only the open dialog is asked; a chosen file that fails brings no chooser after it.
        QCOMPARE(f.dialogs.kinds(), QList{FileDialogsScripted::Kind::Open});
        QVERIFY(f.toasts.isOpen());
        QCOMPARE(f.toasts.message(), QStringLiteral("Unable to load species data"));
        QCOMPARE(f.toasts.severity(), Severity::Error);
        QCOMPARE(f.provider.exportUserCustomizations(), before);
    }

    // The Load button rests while a file is read off the interface thread; the catalog changes
    // only once it is read.
    void readsOffTheInterfaceThread()
    {
        CatalogSectionFixture f;
        const QByteArray text =
            catalogText("\"groups\": [], \"species\": [{\"id\": \"s1\", \"groupId\": \"" +
                        kMollusks.toUtf8() + "\", \"name\": \"Sea hare\"}]");
        f.dialogs.answerOpen(FileDialogs::Result::chosen(f.write(QStringLiteral("in.json"), text)));
        // The spy is attached before the click so the finish is not missed.
        QSignalSpy finished(f.section.get(), &CatalogFileSection::loadFinished);
        QTest::mouseClick(f.section->loadButton(), Qt::LeftButton);
        // Straight after the click the read is still running: the button is disabled and the
        // provider is unchanged; wait() then runs the event loop until loadFinished.
        QVERIFY(f.section->isLoading());
        QVERIFY(!f.section->loadButton()->isEnabled());
        QVERIFY(f.provider.getCustomSpecies().isEmpty());
        QVERIFY(finished.wait());
        QVERIFY(f.section->loadButton()->isEnabled());
        QCOMPARE(namesOf(f.provider.getCustomSpecies()), QStringList{"Sea hare"});
    }

    // A file that lacks the species and groups specimens use does not take them away: custom
    // ones stay in the custom lists, built-in ones the file deletes stay visible, and the
    // notification says how many were kept.
    void keepsWhatSpecimensUse()
    {
        CatalogSectionFixture f;
        // A custom group and species that a specimen uses, a custom species that none uses, and a
        // built-in species that a specimen uses.
        const QString tunicates = f.provider.addCustomGroup(
            SpeciesGroup::makeCustom(QStringLiteral("fauna"), QStringLiteral("Tunicates"), {},
                                     QStringLiteral("#102030"), 11));
        const QString squirt = f.provider.addCustomSpecies(
            Species::makeCustom(QStringLiteral("Sea squirt"), tunicates));
        const QString unused =
            f.provider.addCustomSpecies(Species::makeCustom(QStringLiteral("Unused"), kMollusks));
        // The built-in echinoderm species is looked up by its name; an empty id would mean it was
        // not found, so that is checked first.
        const QString urchin = builtInSpeciesId(kEchinoderms, QStringLiteral("Echinus esculentus"));
        QVERIFY(!urchin.isEmpty());
        // Builds a fauna specimen that copies the species' and group's ids, names and colour, with
        // a single point.
        const auto specimenOf = [&](const Species &species, const SpeciesGroup &group) {
            Specimen specimen;
            specimen.type = SpecimenType::Fauna;
            specimen.speciesId = species.id.value_or(QString());
            specimen.speciesName = species.name;
            specimen.groupId = group.id.value_or(QString());
            specimen.group = group.name;
            specimen.groupColor = group.color;
            specimen.coordinates = QList<QPointF>{{10, 10}};
            return specimen;
        };
        f.specimens.addSpecimen(
            specimenOf(*f.provider.getSpeciesById(squirt), *f.provider.getGroupById(tunicates)));
        f.specimens.addSpecimen(
            specimenOf(*f.provider.getSpeciesById(urchin), *f.provider.getGroupById(kEchinoderms)));

        // The file brings one species of its own and deletes the sea urchin.
        const QByteArray text = catalogText(
            "\"groups\": [], \"species\": [{\"id\": \"s1\", \"groupId\": \"" + kMollusks.toUtf8() +
            "\", \"name\": \"Sea hare\"}], \"deletedEntries\": [{\"id\": \"" + urchin.toUtf8() +
            "\", \"type\": \"species\", \"name\": \"Echinus esculentus\", "
            "\"deletedAt\": \"2025-01-01T00:00:00.000Z\"}]");
        f.load(f.write(QStringLiteral("in.json"), text));

        // Used custom entries stay and the used built-in species stays despite its deletion, while
        // the unused custom species is replaced away and s1 is added.
        QVERIFY(f.provider.getSpeciesById(squirt));
        QVERIFY(f.provider.getGroupById(tunicates));
        QVERIFY(f.provider.getSpeciesById(urchin));
        QVERIFY(!f.provider.getSpeciesById(unused));
        QVERIFY(f.provider.getSpeciesById(QStringLiteral("s1")));
        // Kept 2 species, the sea squirt and the urchin, and 1 group, the tunicates.
        QCOMPARE(f.toasts.message(),
                 QStringLiteral("Loaded 0 custom groups, 1 species, 1 deleted item, 0 "
                                "customizations. Kept 2 species and 1 group that specimens use."));
    }
};

DUVUVED_TEST(SpeciesCatalogFileTest)
#include "tst_SpeciesCatalogFile.moc"
