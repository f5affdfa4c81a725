/*
 * Connects the panel's Save and Load actions to the state holders. openSaveDialog checks canSave
 * and opens the save dialog with a default name and export data; its saveRequested runs
 * saveSession, which gathers the holders plus the kept unknown-type specimen entries, serialises,
 * writes, and closes the dialog only on success. load and loadFile refuse without a photo, then
 * give the bytes to loadText, which reads and validates them and may park the data in m_pending
 * behind the mismatch dialog. Data reaches the holders through applyWhenAllowed and the discard
 * check, then apply.
 */
#include "SaveLoadController.h"

#include "AnalysisApplier.h"
#include "AnalysisFileLimits.h"
#include "AnalysisFileReader.h"
#include "AnalysisFileValidator.h"
#include "AnalysisFileWriter.h"
#include "AnalysisGatherer.h"
#include "ImageMismatchDialog.h"
#include "RExport.h"
#include "SaveDialog.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/WorkflowProvider.h"
#include "base/io/FileAccess.h"
#include "canvas/ImageProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/GridProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QFileInfo>

namespace duvuved {

namespace {

// The open error that means the user closed the picker; load shows no toast for it.
const QString kCancelledKey = QStringLiteral("file.open.cancelled");

// Translates each message with its values and joins them with ", ": errors A and B give "A, B"; an
// empty list gives an empty string.
QString joinedMessages(const Messages &messages, const QList<AnalysisFileMessage> &list)
{
    QStringList texts;
    for (const AnalysisFileMessage &message : list)
        texts.append(messages.text(message.id, message.values));
    return texts.join(QStringLiteral(", "));
}

QString photoName(const ImageProvider &image)
{
    // An empty name when no image is loaded, so having no photo compares like a photo without a
    // name.
    return image.imageInfo() ? image.imageInfo()->filename : QString();
}

} // namespace

SaveLoadController::SaveLoadController(QWidget &dialogParent, const SaveLoadHolders &holders,
                                       FileDialogs &dialogs, QObject *parent)
    : QObject(parent), m_holders(holders), m_files(std::make_unique<FileAccess>(dialogs))
{
    // Both dialogs are parented to `dialogParent`, so Qt deletes them with it, not with this
    // controller.
    m_saveDialog = new SaveDialog(holders.messages, *m_files, holders.toasts, &dialogParent);
    m_mismatchDialog = new ImageMismatchDialog(holders.messages, &dialogParent);

    connect(m_saveDialog, &SaveDialog::saveRequested, this, &SaveLoadController::saveSession);
    connect(m_mismatchDialog, &ImageMismatchDialog::continueRequested, this, [this] {
        // std::exchange empties m_pending before applying, so the data is moved out once and a
        // repeated signal finds nothing.
        if (std::optional<AnalysisData> pending = std::exchange(m_pending, std::nullopt))
            applyWhenAllowed(std::move(*pending));
    });
    // Declining drops the parked analysis; nothing was written to the holders.
    connect(m_mismatchDialog, &QDialog::rejected, this, [this] { m_pending.reset(); });

    // Specimens of unknown types belong to the analysis of the photo they were loaded with; the
    // same photo loaded again keeps them, as it keeps the rest of the work.
    connect(&holders.image, &ImageProvider::imageChanged, this, [this] {
        // Reloading a photo of the same name keeps the list; any other name, including going from
        // a name to none, clears it.
        if (photoName(m_holders.image) != m_unknownSpecimensPhoto)
            m_unknownSpecimens.clear();
    });

    // One handler for every source the save check depends on; each change recomputes the reason
    // and emits canSaveChanged.
    const auto update = [this] { updateCanSave(); };
    connect(&holders.categories, &CategoryProvider::stationChanged, this, update);
    connect(&holders.categories, &CategoryProvider::cellCategoriesChanged, this, update);
    connect(&holders.specimens, &SpecimenProvider::analysisModeChanged, this, update);
    connect(&holders.specimens, &SpecimenProvider::specimensChanged, this, update);
    connect(&holders.specimens, &SpecimenProvider::scaleCalibrationChanged, this, update);
    // The reason is stored translated, so a language change must rebuild it even when savability
    // is unchanged.
    connect(&holders.messages, &Messages::activeLanguageChanged, this, update);
    // Emits once at start so the Save button matches the initial state before any holder changes.
    updateCanSave();
}

SaveLoadController::~SaveLoadController() = default;

SaveState SaveLoadController::saveState() const
{
    SaveState state;
    state.station = m_holders.categories.station();
    state.mode = m_holders.specimens.analysisMode();
    state.categorisedCellCount = m_holders.categories.cellCategories().size();
    state.specimenCount = int(m_holders.specimens.specimens().size());
    state.isCalibrated = m_holders.specimens.scaleCalibration().isCalibrated;
    return state;
}

RExportData SaveLoadController::exportData() const
{
    RExportData data;
    data.station = m_holders.categories.station();
    const auto &info = m_holders.image.imageInfo();
    // A missing image or an empty file name both fall back to the placeholder name.
    data.imageFilename =
        info && !info->filename.isEmpty() ? info->filename : RExportData::unknownImage();
    data.cellCategories = m_holders.categories.cellCategories();
    data.specimens = m_holders.specimens.specimens();
    data.gridDimensions = m_holders.grid.grid();
    return data;
}

void SaveLoadController::updateCanSave()
{
    const QString reasonId = cannotSaveReasonId(saveState());
    // An empty reason id means saving is allowed; then the stored reason is empty and
    // canSaveChanged reports true.
    m_cannotSaveReason = reasonId.isEmpty() ? QString() : m_holders.messages.text(reasonId);
    Q_EMIT canSaveChanged(m_cannotSaveReason.isEmpty(), m_cannotSaveReason);
}

void SaveLoadController::openSaveDialog()
{
    // The button is off while saving is refused; a late click changes nothing.
    if (!canSave(saveState()))
        return;
    const auto &info = m_holders.image.imageInfo();
    // The suggested name is derived from the photo's file name (empty without one) and the
    // station.
    m_saveDialog->openWith(
        defaultExportBaseName(info ? info->filename : QString(), m_holders.categories.station()),
        exportData());
}

bool SaveLoadController::saveSession(const QString &fileName)
{
    const auto &info = m_holders.image.imageInfo();
    // Without image info there are no sizes to write, so the save fails with the generic notice.
    if (!info) {
        failSave(QStringLiteral("no drawing surface"));
        return false;
    }
    // Gathered against the displayed size; the natural size is recorded separately in the image
    // block below.
    AnalysisData data = gatherAnalysisData(m_holders, fileName, QSizeF(info->width, info->height));
    data.unknownSpecimens = m_unknownSpecimens;
    const AnalysisFileImage image{info->filename, double(info->naturalWidth),
                                  double(info->naturalHeight), double(info->width),
                                  double(info->height)};
    // tooLarge is checked before ok(), so an oversized file gets its own message with the limit
    // instead of the generic failure.
    const AnalysisWriteResult text = analysisFileText(data, image);
    if (text.tooLarge) {
        // Refused before anything is written: the file chosen last time stays as it was.
        qCWarning(lcFiles) << "Save error:" << text.error;
        // The shift turns the byte limit into whole mebibytes, rounding down: 10,485,760 bytes
        // shows as 10.
        m_holders.toasts.toast(m_holders.messages.text(QStringLiteral("save.tooLarge"),
                                                       {{QStringLiteral("max"),
                                                         qulonglong(kAnalysisFileMaxBytes >> 20)}}),
                               Severity::Error);
        return false;
    }
    if (!text.ok()) {
        failSave(text.error);
        return false;
    }
    // The same name plus ".json" that the dialog's chip shows.
    const FileAccess::SaveResult saved = m_files->saveFile(
        QString::fromUtf8(text.text), fileName + QStringLiteral(".json"), FileType::JSON);
    if (!saved.written) {
        failSave(QStringLiteral("the file could not be written"));
        return false;
    }
    // Accepting only after a successful write leaves the dialog open on every failure path, with
    // the name kept for another try.
    m_saveDialog->accept();
    // A file that went elsewhere than where the user chose says where it is.
    const QString shown =
        saved.inDownloads ? m_holders.messages.text(
                                QStringLiteral("save.successInDownloads"),
                                {{QStringLiteral("folder"), FileAccess::folderName(saved.path)},
                                 {QStringLiteral("fileName"), QFileInfo(saved.path).fileName()}})
                          : m_holders.messages.text(QStringLiteral("save.success"));
    m_holders.toasts.toast(shown, Severity::Success);
    // Sent after the success notice, and only when the file was written.
    Q_EMIT analysisSaved();
    return true;
}

void SaveLoadController::failSave(const QString &diagnostic)
{
    qCWarning(lcFiles) << "Save error:" << diagnostic;
    m_holders.toasts.toast(m_holders.messages.text(QStringLiteral("save.failure")),
                           Severity::Error);
}

bool SaveLoadController::refuseWithoutImage()
{
    // Loading is refused in the initial workflow step or while no image info exists, even if the
    // other condition holds.
    if (m_holders.workflow.workflowStep() != WorkflowStep::Initial && m_holders.image.imageInfo())
        return false;
    m_holders.toasts.toast(m_holders.messages.text(QStringLiteral("load.noImage")),
                           Severity::Warning);
    return true;
}

void SaveLoadController::failOpen(const QString &reasonId)
{
    const Messages &messages = m_holders.messages;
    // The reason id is translated and placed inside the general "open failed" text.
    m_holders.toasts.toast(messages.text(QStringLiteral("load.openFailed"),
                                         {{QStringLiteral("reason"), messages.text(reasonId)}}),
                           Severity::Error);
}

void SaveLoadController::load()
{
    if (refuseWithoutImage())
        return;
    FileAccess::OpenResult opened = m_files->openJsonFile();
    if (opened.error) {
        // A cancelled pick returns silently; any other error becomes a failure notice.
        if (*opened.error != kCancelledKey)
            failOpen(*opened.error);
        return;
    }
    loadText(std::move(opened.content));
}

void SaveLoadController::loadFile(const QString &path)
{
    if (refuseWithoutImage())
        return;
    QString error;
    std::optional<QByteArray> bytes =
        FileAccess::readFileBytes(path, FileAccess::kMaxReadBytes, &error);
    if (!bytes) {
        qCWarning(lcFiles) << "Open error:" << path << error;
        failOpen(DUVUVED_MESSAGE_ID("file.open.loadFailed"));
        return;
    }
    loadText(std::move(*bytes));
}

void SaveLoadController::loadText(QByteArray text)
{
    const Messages &messages = m_holders.messages;
    ToastProvider &toasts = m_holders.toasts;
    // Dereferenced without a check: both callers reach here only after refuseWithoutImage
    // confirmed image info exists.
    const auto &info = m_holders.image.imageInfo();
    // The text goes with it: once read into a document it is not held twice.
    const AnalysisReadResult read = readAnalysisFile(std::move(text), info->width, info->height);
    if (!read.ok()) {
        qCWarning(lcFiles) << "Load error:" << read.diagnostic;
        // Falls back to the generic invalid-format text when the reader gave no error or an error
        // with an empty id.
        const QString reason = read.error && !read.error->id.isEmpty()
                                   ? messages.text(read.error->id, read.error->values)
                                   : messages.text(QStringLiteral("load.invalidFormat"));
        toasts.toast(messages.text(QStringLiteral("load.parseFailed"),
                                   {{QStringLiteral("message"), reason}}),
                     Severity::Error);
        return;
    }

    const AnalysisFileRecord &record = *read.record;
    const AnalysisValidation validation = validateAnalysisData(record);
    // Validation errors stop the load with nothing applied; warnings below are shown but the load
    // goes on.
    if (!validation.isValid) {
        toasts.toast(messages.text(
                         QStringLiteral("load.invalid"),
                         {{QStringLiteral("errors"), joinedMessages(messages, validation.errors)}}),
                     Severity::Error);
        return;
    }
    if (!validation.warnings.isEmpty())
        toasts.toast(messages.text(QStringLiteral("load.warnings"),
                                   {{QStringLiteral("warnings"),
                                     joinedMessages(messages, validation.warnings)}}),
                     Severity::Warning);

    // A file that names no image, or an image without a name, is loaded without asking.
    const QString fileImage = record.imageFilename.value_or(QString());
    // Asks only when both names are present and differ: file "a.jpg" with photo "b.jpg" asks,
    // while a file naming no image loads directly.
    if (!fileImage.isEmpty() && !info->filename.isEmpty() &&
        !sameImageName(record.imageFilename, info->filename)) {
        // A copy is parked, replacing any earlier one; the mismatch dialog's answer either applies
        // it or drops it.
        m_pending = record.data;
        m_mismatchDialog->openWith(fileImage, info->filename);
        return;
    }
    applyWhenAllowed(record.data);
}

void SaveLoadController::applyWhenAllowed(AnalysisData data)
{
    // With no check installed, the loaded analysis replaces the current one at once.
    if (!m_discardCheck) {
        apply(data);
        return;
    }
    // The data moves into the callback; it is applied only if the check calls it, and otherwise
    // nothing changes.
    m_discardCheck([this, data = std::move(data)] { apply(data); });
}

void SaveLoadController::restore(const AnalysisData &data)
{
    applyAnalysisData(m_holders, data);
    // A record without specimens leaves the previous unknown entries and their photo as they were.
    if (data.specimens) {
        m_unknownSpecimens = data.unknownSpecimens;
        // Recording the photo lets the imageChanged handler keep the entries when the same photo
        // is loaded again.
        m_unknownSpecimensPhoto = photoName(m_holders.image);
    }
}

void SaveLoadController::apply(const AnalysisData &data)
{
    // Same work as restore, plus analysisLoaded, which marks the analysis as coming from a file.
    applyAnalysisData(m_holders, data);
    if (data.specimens) {
        m_unknownSpecimens = data.unknownSpecimens;
        m_unknownSpecimensPhoto = photoName(m_holders.image);
    }
    Q_EMIT analysisLoaded();
}

} // namespace duvuved
