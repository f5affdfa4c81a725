/*
 * Builds and drives the save dialog's R export section. setData stores the data of the moment and
 * sets each tick box. retranslate then writes every text and calls refresh, which shows or hides
 * the notice, boxes, chips, note and bound button, and emits optionsChanged when the ticked kinds
 * differ from the last ones seen. exportFiles writes through exportRFiles, reports the outcome in
 * a toast and emits exported.
 */
#include "RExportSection.h"

#include "RExport.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/io/FileAccess.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Chip.h"
#include "base/widgets/Notice.h"
#include "base/widgets/Theme.h"
#include "base/widgets/ThemedLabel.h"
#include "base/widgets/WindowKeys.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace duvuved {

namespace {

Chip *makeChip(QWidget *parent)
{
    auto *chip = new Chip(parent);
    chip->setChipHeight(24);
    chip->setFontPixelSize(Theme::remPx(0.8125));
    return chip;
}

// Lays a tick box and its chips side by side, with a stretch at the end that keeps them packed to
// the left.
QHBoxLayout *boxRow(QCheckBox *box, QList<Chip *> chips)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Theme::spacing);
    row->addWidget(box);
    for (Chip *chip : chips)
        row->addWidget(chip);
    row->addStretch(1);
    return row;
}

} // namespace

RExportSection::RExportSection(const Messages &messages, FileAccess &files, ToastProvider &toasts,
                               QWidget *parent)
    : QWidget(parent), m_messages(messages), m_files(files), m_toasts(toasts)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Theme::spacing);

    m_title = makeLabel(Theme::TextRole::Body, this);
    QFont titleFont = m_title->font();
    titleFont.setWeight(QFont::Medium);
    m_title->setFont(titleFont);
    m_description = makeLabel(Theme::TextRole::Secondary, this);
    column->addWidget(m_title);
    column->addWidget(m_description);

    m_noData = new Notice(Severity::Info, Notice::Variant::Standard, this);
    column->addWidget(m_noData);

    m_boxes = new QWidget(this);
    auto *boxes = new QVBoxLayout(m_boxes);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setSpacing(Theme::spacing / 2);
    m_categoryBox = new QCheckBox(m_boxes);
    m_faunaBox = new QCheckBox(m_boxes);
    m_floraBox = new QCheckBox(m_boxes);
    m_categoryChip = makeChip(m_boxes);
    // Filled with the warning colour to mark a category file that will have uncategorised grid
    // cells; refresh decides when it is shown.
    m_incompleteChip = makeChip(m_boxes);
    m_incompleteChip->setColor(Qt::white);
    m_incompleteChip->setFillColor(Theme::warning);
    m_incompleteChip->setBorderColor(Theme::warning);
    m_faunaChip = makeChip(m_boxes);
    m_floraChip = makeChip(m_boxes);
    boxes->addLayout(boxRow(m_categoryBox, {m_categoryChip, m_incompleteChip}));
    boxes->addLayout(boxRow(m_faunaBox, {m_faunaChip}));
    boxes->addLayout(boxRow(m_floraBox, {m_floraChip}));
    column->addWidget(m_boxes);

    m_note = makeLabel(Theme::TextRole::Secondary, m_boxes);
    m_note->setTextFormat(Qt::RichText);
    boxes->addWidget(m_note);

    // Each toggle refreshes visibility and the button state, and may emit optionsChanged.
    for (QCheckBox *box : {m_categoryBox, m_faunaBox, m_floraBox})
        connect(box, &QCheckBox::toggled, this, &RExportSection::refresh);

    // Runs setData with empty data so that the boxes, texts and visibility start out consistent
    // before any real data arrives.
    setData({});
}

void RExportSection::setData(const RExportData &data)
{
    m_data = data;
    // The blockers stop each setChecked call from running refresh on its own while the boxes are
    // only half updated. retranslate below refreshes once, after all three are set.
    const QSignalBlocker category(m_categoryBox);
    const QSignalBlocker fauna(m_faunaBox);
    const QSignalBlocker flora(m_floraBox);
    m_categoryBox->setChecked(m_data.hasCategoryData());
    m_categoryBox->setEnabled(m_data.hasCategoryData());
    m_faunaBox->setChecked(m_data.hasFaunaData());
    m_faunaBox->setEnabled(m_data.hasFaunaData());
    m_floraBox->setChecked(m_data.hasFloraData());
    m_floraBox->setEnabled(m_data.hasFloraData());
    retranslate();
}

RExportOptions RExportSection::options() const
{
    return {m_categoryBox->isChecked(), m_faunaBox->isChecked(), m_floraBox->isChecked()};
}

bool RExportSection::canExport() const
{
    return m_data.hasAnyData() && options().any();
}

void RExportSection::bindExportButton(ActionButton *button)
{
    // Disconnects only the old button's connections to this section. QPointer makes a button
    // deleted elsewhere read as null here.
    if (m_exportButton)
        disconnect(m_exportButton, nullptr, this, nullptr);
    m_exportButton = button;
    if (button)
        connect(button, &ActionButton::clicked, this, [this] { exportFiles(); });
    retranslate();
}

RExportResult RExportSection::exportFiles()
{
    const RExportOptions ticked = options();
    // With nothing to export, the returned result is empty, no toast is shown and exported is not
    // emitted.
    if (!canExport())
        return {};
    RExportResult result;
    try {
        // An exception thrown while writing is logged and recorded as a failure under the base
        // name, so the user still gets the failure toast.
        result = exportRFiles(m_files, m_data, ticked, m_baseName, m_collationLocale);
    } catch (const std::exception &e) {
        qCWarning(lcFiles) << "R export error:" << e.what();
        result.failedFileNames.append(m_baseName);
    }
    if (result.succeeded() && !result.downloadedPaths.isEmpty()) {
        // Files that went elsewhere than where the user chose say where they are.
        QStringList names;
        for (const QString &path : std::as_const(result.downloadedPaths))
            names.append(QFileInfo(path).fileName());
        // The message names only the folder of the first downloaded path, though it lists every
        // downloaded file name.
        m_toasts.toast(
            m_messages.text(
                QStringLiteral("rExport.successInDownloads"),
                {{QStringLiteral("detail"), exportedKinds(ticked)},
                 {QStringLiteral("folder"), FileAccess::folderName(result.downloadedPaths.first())},
                 {QStringLiteral("fileNames"), names.join(QStringLiteral(", "))}}),
            Severity::Success);
    } else if (result.succeeded()) {
        m_toasts.toast(m_messages.text(QStringLiteral("rExport.success"),
                                       {{QStringLiteral("detail"), exportedKinds(ticked)}}),
                       Severity::Success);
    } else {
        m_toasts.toast(m_messages.text(QStringLiteral("rExport.failure")), Severity::Error);
    }
    // Emitted for success and failure alike, once the export has been tried.
    Q_EMIT exported(result);
    return result;
}

QString RExportSection::exportedKinds(const RExportOptions &options) const
{
    QStringList kinds;
    if (options.exportCategory)
        kinds.append(m_messages.text(QStringLiteral("rExport.kind.category")));
    if (options.exportFauna)
        kinds.append(m_messages.text(QStringLiteral("rExport.kind.fauna")));
    if (options.exportFlora)
        kinds.append(m_messages.text(QStringLiteral("rExport.kind.flora")));
    // Kinds are joined in the order category, fauna, flora, whatever order they were ticked in.
    return kinds.join(QStringLiteral(", "));
}

void RExportSection::retranslate()
{
    m_title->setText(m_messages.text(QStringLiteral("rExport.title")));
    m_description->setText(m_messages.text(QStringLiteral("rExport.description")));
    m_noData->setText(m_messages.text(QStringLiteral("rExport.noData")));
    m_categoryBox->setText(m_messages.text(QStringLiteral("rExport.category.label")));
    m_faunaBox->setText(m_messages.text(QStringLiteral("rExport.fauna.label")));
    m_floraBox->setText(m_messages.text(QStringLiteral("rExport.flora.label")));
    const QString noData = m_messages.text(QStringLiteral("rExport.noDataChip"));
    // The category chip counts every categorised cell, including cells outside the current grid;
    // the incomplete chip in refresh counts only cells within it.
    m_categoryChip->setText(
        m_data.hasCategoryData()
            ? m_messages.text(QStringLiteral("rExport.category.count"),
                              {{QStringLiteral("categoryCount"), m_data.categorisedCellCount()}})
            : noData);
    m_incompleteChip->setText(m_messages.text(QStringLiteral("rExport.incomplete")));
    const int fauna = m_data.specimenCount(SpecimenType::Fauna);
    m_faunaChip->setText(fauna > 0 ? m_messages.text(QStringLiteral("rExport.fauna.count"),
                                                     {{QStringLiteral("faunaCount"), fauna}})
                                   : noData);
    const int flora = m_data.specimenCount(SpecimenType::Flora);
    m_floraChip->setText(flora > 0 ? m_messages.text(QStringLiteral("rExport.flora.count"),
                                                     {{QStringLiteral("floraCount"), flora}})
                                   : noData);
    m_note->setText(m_messages.richText(QStringLiteral("rExport.note")));
    if (m_exportButton) {
        m_exportButton->setText(m_messages.text(QStringLiteral("rExport.button")));
        m_exportButton->setToolTip(
            m_messages.text(QStringLiteral("rExport.button.tooltip"),
                            {{QStringLiteral("key"), windowKeyText(WindowCommand::ExportR)}}));
    }
    // Refreshes last, so visibility and the button follow the data that setData or
    // bindExportButton has just stored.
    refresh();
}

void RExportSection::refresh()
{
    const bool anyData = m_data.hasAnyData();
    m_noData->setVisible(!anyData);
    m_boxes->setVisible(anyData);
    // Cells of the grid left without a category are written as "null": say so. Cells kept
    // from a larger grid do not make up for them.
    m_incompleteChip->setVisible(m_data.hasCategoryData() &&
                                 m_data.categorisedGridCellCount() < m_data.gridCellCount());
    const RExportOptions ticked = options();
    m_note->setVisible(ticked.any());
    if (m_exportButton) {
        m_exportButton->setVisible(anyData);
        m_exportButton->setEnabled(anyData && ticked.any());
    }
    // m_lastOptions starts with nothing ticked, so the first refresh emits only if some kind is
    // ticked.
    if (ticked != m_lastOptions) {
        m_lastOptions = ticked;
        Q_EMIT optionsChanged(ticked);
    }
}

void RExportSection::changeEvent(QEvent *event)
{
    // A language change rewrites every text, including the bound button's label and tooltip.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace duvuved
