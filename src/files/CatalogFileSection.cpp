/*
 * The save and load bar for one species type's catalog. Save opens the naming dialog, whose
 * saveRequested signal reaches onSave; onSave collects the content, builds the text with UTC times
 * and writes it to a native dialog's path or to downloads. Load finds a path through choosePath,
 * reads the file with readInBackground and hands the result to finishLoad and the static take.
 * take checks for an error, a mismatched mode and empty content before installing. m_loading
 * blocks a second load meanwhile, and loadFile runs the same read and take without the dialog, the
 * flag or loadFinished.
 */
#include "CatalogFileSection.h"

#include "SpeciesCatalogFile.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/io/BackgroundRead.h"
#include "base/io/FileAccess.h"
#include "base/io/FileDialogs.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/FileNameDialog.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScopeGuard>

namespace duvuved {

namespace {

using Outcome = FileDialogs::Result::Outcome;

} // namespace

CatalogFileSection::CatalogFileSection(const Messages &messages, SpeciesProvider &species,
                                       const SpecimenProvider &specimens, ToastProvider &toasts,
                                       FileAccess &files, SpeciesType mode, QWidget *parent)
    : QWidget(parent), m_messages(messages), m_species(species), m_specimens(specimens),
      m_toasts(toasts), m_files(files), m_mode(mode)
{
    // The two buttons sit centred between equal stretches, with a vertical margin of one theme
    // spacing.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, Theme::spacing, 0, Theme::spacing);
    row->setSpacing(2 * Theme::spacing);
    m_save = new ActionButton(ActionButton::Variant::Outlined, Theme::primary,
                              QStringLiteral("save"), this);
    m_load = new ActionButton(ActionButton::Variant::Outlined, Theme::primary,
                              QStringLiteral("file_upload"), this);
    m_save->setMinimumWidth(100);
    m_load->setMinimumWidth(100);
    row->addStretch(1);
    row->addWidget(m_save);
    row->addWidget(m_load);
    row->addStretch(1);
    m_dialog = new FileNameDialog(this);
    // handleSave only opens the dialog; the typed name arrives later through saveRequested.
    connect(m_save, &ActionButton::clicked, this, &CatalogFileSection::handleSave);
    connect(m_load, &ActionButton::clicked, this, &CatalogFileSection::handleLoad);
    connect(m_dialog, &FileNameDialog::saveRequested, this, &CatalogFileSection::onSave);
    // Texts are set once here and again on each language change.
    retranslate();
}

void CatalogFileSection::handleSave()
{
    m_dialog->openWith(toString(m_mode) + QStringLiteral("-species-catalog"));
}

void CatalogFileSection::onSave(const QString &name)
{
    // The extension is added to the name as typed; only the native dialog's suggested name passes
    // through safeFileName here.
    const QString fileName = name + QStringLiteral(".json");
    const std::optional<speciescatalogfile::Content> content =
        speciescatalogfile::collect(m_species, m_mode);
    // With nothing to save, a warning is shown and the naming dialog closes without any write.
    if (!content) {
        m_toasts.toast(m_messages.text(QStringLiteral("speciesFile.save.nothing")),
                       Severity::Warning);
        m_dialog->reject();
        return;
    }
    // Both timestamps come from the clock in turn, creation first.
    const QDateTime createdAt = QDateTime::currentDateTimeUtc();
    const QString text =
        speciescatalogfile::text(*content, m_mode, createdAt, QDateTime::currentDateTimeUtc());
    FileAccess::SaveResult saved;
    // Without native dialogs the text goes straight to downloads. A native dialog that ends
    // neither chosen nor cancelled is logged and falls back to downloads too.
    bool toDownloads = !m_files.dialogs().nativeDialogsAvailable();
    if (!toDownloads) {
        const FileType type{toString(m_mode) + QStringLiteral(" species catalog files"),
                            QStringLiteral("application/json"), QStringLiteral(".json")};
        const FileDialogs::Result chosen =
            m_files.dialogs().saveFileName(type, FileAccess::safeFileName(fileName));
        if (chosen.outcome == Outcome::Cancelled) {
            // A cancelled save writes nothing anywhere.
            m_dialog->reject();
            return;
        }
        if (chosen.outcome == Outcome::Chosen) {
            QString error;
            // A failed write to a chosen path leaves written false and ends in failSave, without
            // trying downloads.
            saved.written = FileAccess::writeTextFile(chosen.path, text, &error);
            if (!saved.written)
                qCWarning(lcFiles) << "Save species error:" << chosen.path << error;
        } else {
            qCWarning(lcFiles) << "Save species error: save dialog" << chosen.error;
            toDownloads = true;
        }
    }
    if (toDownloads)
        saved = m_files.saveToDownloads(text, fileName);
    // Reached alike from a failed native write and a failed download.
    if (!saved.written) {
        failSave();
        return;
    }
    // On success the dialog closes and the toast reports the saved counts of groups, species,
    // deleted entries and renamed items.
    m_dialog->accept();
    m_toasts.toast(m_messages.text(
                       QStringLiteral("speciesFile.save.success"),
                       {{QStringLiteral("0"), int(content->groups.size())},
                        {QStringLiteral("1"), int(content->species.size())},
                        {QStringLiteral("2"), int(content->deletedEntries.size())},
                        {QStringLiteral("customizationCount"), int(content->renamedItems.size())}}),
                   Severity::Success);
}

void CatalogFileSection::failSave()
{
    // A fixed English text in both languages; the naming dialog stays open.
    m_toasts.toast(QStringLiteral("Failed to save %1 species").arg(toString(m_mode)),
                   Severity::Error);
}

// Native dialogs are tried first; when they are absent or fail, chooseFile offers a .json pick.
// Only a failure of chooseFile fills `ended`, with the no-file message, while a cancel at either
// step leaves it empty.
std::optional<QString>
CatalogFileSection::choosePath(std::optional<speciescatalogfile::ReadResult> &ended)
{
    FileDialogs &dialogs = m_files.dialogs();
    if (dialogs.nativeDialogsAvailable()) {
        const FileType type{QStringLiteral("Species catalog files"),
                            QStringLiteral("application/json"), QStringLiteral(".json")};
        const FileDialogs::Result chosen = dialogs.openFileName(type);
        // A chosen file is final whatever it holds: a file that cannot be read says so rather
        // than asking again.
        if (chosen.outcome == Outcome::Chosen)
            return chosen.path;
        if (chosen.outcome == Outcome::Cancelled)
            return std::nullopt;
        // A failed native dialog is logged and falls through to chooseFile.
        qCWarning(lcFiles) << "Load species error: open dialog" << chosen.error;
    }
    const FileDialogs::Result chosen = dialogs.chooseFile(QStringLiteral(".json"));
    if (chosen.outcome == Outcome::Chosen)
        return chosen.path;
    if (chosen.outcome != Outcome::Cancelled) {
        ended.emplace();
        ended->error = DUVUVED_MESSAGE_ID("file.open.noFile");
    }
    return std::nullopt;
}

void CatalogFileSection::handleLoad()
{
    // A click while a read is running is ignored, and no loadFinished is emitted for it.
    if (m_loading)
        return;
    std::optional<speciescatalogfile::ReadResult> ended;
    const std::optional<QString> path = choosePath(ended);
    if (!path) {
        // A chooser failure is reported through finishLoad, which also emits loadFinished; a
        // cancel emits it directly.
        if (ended)
            finishLoad(*ended);
        else
            Q_EMIT loadFinished(); // cancelled: nothing to say
        return;
    }
    // The flag and the disabled button last until the background read calls back.
    m_loading = true;
    m_load->setEnabled(false);
    speciescatalogfile::ReadResult failed;
    failed.error = DUVUVED_MESSAGE_ID("speciesFile.load.unreadable");
    // The path is captured by value because the read runs off the interface thread; `failed`
    // carries the unreadable-file message.
    readInBackground<speciescatalogfile::ReadResult>(
        this, [path = *path] { return speciescatalogfile::readFile(path); }, failed,
        [this](const speciescatalogfile::ReadResult &read) {
            // The flag and the button are restored before the result is taken.
            m_loading = false;
            m_load->setEnabled(true);
            finishLoad(read);
        });
}

void CatalogFileSection::finishLoad(const speciescatalogfile::ReadResult &read)
{
    // The guard emits loadFinished once take returns, whichever of take's checks ended it.
    const auto finished = qScopeGuard([this] { Q_EMIT loadFinished(); });
    take(read, m_mode, m_messages, m_species, m_specimens, m_toasts);
}

void CatalogFileSection::loadFile(const QString &path, SpeciesType mode, QObject &receiver,
                                  const Messages &messages, SpeciesProvider &species,
                                  const SpecimenProvider &specimens, ToastProvider &toasts)
{
    speciescatalogfile::ReadResult failed;
    failed.error = DUVUVED_MESSAGE_ID("speciesFile.load.unreadable");
    // Unlike handleLoad, this path neither sets m_loading nor emits loadFinished. The providers
    // and messages are captured by reference and must stay alive until the callback runs.
    readInBackground<speciescatalogfile::ReadResult>(
        &receiver, [path] { return speciescatalogfile::readFile(path); }, failed,
        [mode, &messages, &species, &specimens,
         &toasts](const speciescatalogfile::ReadResult &read) {
            take(read, mode, messages, species, specimens, toasts);
        });
}

void CatalogFileSection::take(const speciescatalogfile::ReadResult &read, SpeciesType mode,
                              const Messages &messages, SpeciesProvider &species,
                              const SpecimenProvider &specimens, ToastProvider &toasts)
{
    // The checks run in order: a read error, a file of the other species type, then empty content.
    // Each ends with its own toast and leaves the catalog unchanged.
    if (read.error) {
        qCWarning(lcFiles) << "Load species error:" << *read.error;
        toasts.toast(messages.text(*read.error), Severity::Error);
        return;
    }
    // The message names the direction of the mismatch: a fauna file in flora mode, or the reverse.
    if (read.mode != mode) {
        toasts.toast(messages.text(read.mode == SpeciesType::Fauna
                                       ? QStringLiteral("speciesFile.load.faunaInFlora")
                                       : QStringLiteral("speciesFile.load.floraInFauna")),
                     Severity::Error);
        return;
    }
    if (read.content.isEmpty()) {
        toasts.toast(messages.text(QStringLiteral("speciesFile.load.empty")), Severity::Warning);
        return;
    }
    // install is given the current specimens so that the species and groups they use are kept;
    // those kept counts feed the extra note below.
    const speciescatalogfile::Installed installed =
        speciescatalogfile::install(species, mode, read.content, specimens.specimens());
    QString text =
        messages.text(QStringLiteral("speciesFile.load.success"),
                      {{QStringLiteral("0"), installed.groups},
                       {QStringLiteral("1"), installed.species},
                       {QStringLiteral("2"), installed.deletedEntries},
                       {QStringLiteral("loadedCustomizationCount"), installed.renamedItems}});
    // The kept note is appended after ". " only when at least one group or species was kept.
    if (installed.keptGroups > 0 || installed.keptSpecies > 0)
        text += QStringLiteral(". ") +
                messages.text(QStringLiteral("speciesFile.load.kept"),
                              {{QStringLiteral("species"), installed.keptSpecies},
                               {QStringLiteral("groups"), installed.keptGroups}});
    toasts.toast(text, Severity::Success);
}

void CatalogFileSection::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The base handler runs first; only a language change re-sets the texts.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void CatalogFileSection::retranslate()
{
    const bool fauna = m_mode == SpeciesType::Fauna;
    m_save->setText(m_messages.text(QStringLiteral("categorySet.save")));
    m_load->setText(m_messages.text(QStringLiteral("speciesFile.load")));
    // The title uses a capitalised Fauna or Flora, while the prompt uses toString of the mode.
    m_dialog->setTitle(m_messages.text(
        QStringLiteral("speciesFile.save.title"),
        {{QStringLiteral("0"), fauna ? QStringLiteral("Fauna") : QStringLiteral("Flora")}}));
    m_dialog->setPrompt(m_messages.text(QStringLiteral("speciesFile.save.prompt"),
                                        {{QStringLiteral("mode"), toString(m_mode)}}));
    m_dialog->setPlaceholder(m_messages.text(QStringLiteral("file.name.placeholder")));
    m_dialog->setActionTexts(m_messages.text(QStringLiteral("action.cancel")),
                             m_messages.text(QStringLiteral("categorySet.save")));
}

} // namespace duvuved
