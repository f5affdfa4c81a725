/*
 * Builds the save dialog's widgets once: a prompt, the file-name field with caption and hint, a
 * session block whose chip shows the name plus ".json", the R export section, and three action
 * buttons. Each change of the name, typed or set, runs onFileNameEdited. It passes the name to the
 * export section as its base name, updates the chip, and enables "Save Session" only while the
 * name is not blank. Texts come from the message catalog in retranslate, which runs at
 * construction and again on every language change.
 */
#include "SaveDialog.h"

#include "RExportSection.h"
#include "base/Messages.h"
#include "base/TextBounds.h"
#include "base/widgets/Chip.h"
#include "base/widgets/DialogParts.h"
#include "base/widgets/ThemedLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace duvuved {

SaveDialog::SaveDialog(const Messages &messages, FileAccess &files, ToastProvider &toasts,
                       QWidget *parent)
    : ModalDialog(parent), m_messages(messages)
{
    auto *content = new QWidget(this);
    auto *column = makeDialogColumn(content, 2 * Theme::spacing);

    m_prompt = makeLabel(Theme::TextRole::Body, content);
    column->addWidget(m_prompt);

    auto *nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(Theme::spacing / 2);
    m_fileNameLabel = makeLabel(Theme::TextRole::Caption, content);
    m_fileName = new QLineEdit(content);
    // The name is written into the file, which is refused on loading past this length.
    m_fileName->setMaxLength(int(kMaxTextLength));
    m_fileName->setMinimumWidth(360);
    m_fileNameHint = makeLabel(Theme::TextRole::Caption, content);
    nameColumn->addWidget(m_fileNameLabel);
    nameColumn->addWidget(m_fileName);
    nameColumn->addWidget(m_fileNameHint);
    column->addLayout(nameColumn);

    column->addWidget(makeDivider(content));
    m_sessionTitle = makeLabel(Theme::TextRole::Title, content);
    m_sessionDescription = makeLabel(Theme::TextRole::Secondary, content);
    m_sessionChip = new Chip(content);
    m_sessionChip->setGlyph(QStringLiteral("save"));
    m_sessionChip->setColor(Theme::primary);
    m_sessionChip->setBorderColor(Theme::primary);
    m_sessionCaption = makeLabel(Theme::TextRole::Secondary, content);
    // Kept on one line so the caption sits beside the chip instead of wrapping under it.
    m_sessionCaption->setWordWrap(false);
    auto *chipRow = new QHBoxLayout;
    chipRow->setSpacing(Theme::spacing);
    chipRow->addWidget(m_sessionChip);
    chipRow->addWidget(m_sessionCaption);
    // The stretch takes the spare width, holding chip and caption at the left edge.
    chipRow->addStretch(1);
    auto *session = new QVBoxLayout;
    session->setSpacing(Theme::spacing);
    session->addWidget(m_sessionTitle);
    session->addWidget(m_sessionDescription);
    session->addLayout(chipRow);
    column->addLayout(session);

    column->addWidget(makeDivider(content));
    m_export = new RExportSection(messages, files, toasts, content);
    column->addWidget(m_export);
    setContent(content);

    // Buttons start with empty text; retranslate fills in the labels it owns.
    m_cancel = addAction(QString());
    m_exportButton = addAction(QString(), ActionButton::Variant::Outlined, Theme::primary,
                               QStringLiteral("file_download"));
    m_saveSession =
        addAction(QString(), ActionButton::Variant::Filled, Theme::primary, QStringLiteral("save"));
    // The export section is handed the outlined button to drive; the dialog itself connects
    // nothing to it.
    m_export->bindExportButton(m_exportButton);

    connect(m_cancel, &ActionButton::clicked, this, &QDialog::reject);
    // Only emits; closing is left to whoever handles saveRequested, so a failed save leaves the
    // dialog open.
    connect(m_saveSession, &ActionButton::clicked, this,
            [this] { Q_EMIT saveRequested(fileName()); });
    connect(m_fileName, &QLineEdit::textChanged, this, &SaveDialog::onFileNameEdited);

    retranslate();
    // With the field still empty, this disables "Save Session" and shows just ".json" on the chip
    // until a name arrives.
    onFileNameEdited();
}

void SaveDialog::openWith(const QString &fileName, const RExportData &data)
{
    // Data goes in before the name, so the section has its data when the base name reaches it
    // through setFileName.
    m_export->setData(data);
    setFileName(fileName);
    open();
    m_fileName->setFocus();
}

QString SaveDialog::fileName() const
{
    return m_fileName->text();
}

void SaveDialog::setFileName(const QString &fileName)
{
    // The explicit call below refreshes the chip, base name and button whether or not setText
    // leads to textChanged; when it does, the same values are only set twice.
    m_fileName->setText(fileName);
    onFileNameEdited();
}

void SaveDialog::onFileNameEdited()
{
    const QString name = fileName();
    m_export->setBaseName(name);
    // For example, "site 12" shows as "site 12.json", the name saveSession writes.
    m_sessionChip->setText(name + QStringLiteral(".json"));
    // Trimmed only for this test, so "   " disables the button while the untrimmed text is still
    // what gets emitted and saved.
    m_saveSession->setEnabled(!name.trimmed().isEmpty());
}

void SaveDialog::retranslate()
{
    setTitle(m_messages.text(QStringLiteral("saveDialog.title")));
    m_prompt->setText(m_messages.text(QStringLiteral("saveDialog.prompt")));
    m_fileNameLabel->setText(m_messages.text(QStringLiteral("saveDialog.fileName.label")));
    m_fileName->setPlaceholderText(
        m_messages.text(QStringLiteral("saveDialog.fileName.placeholder")));
    m_fileNameHint->setText(m_messages.text(QStringLiteral("saveDialog.fileName.hint")));
    m_sessionTitle->setText(m_messages.text(QStringLiteral("saveDialog.session.title")));
    m_sessionDescription->setText(
        m_messages.text(QStringLiteral("saveDialog.session.description")));
    m_sessionCaption->setText(m_messages.text(QStringLiteral("saveDialog.session.caption")));
    m_cancel->setText(m_messages.text(QStringLiteral("saveDialog.cancel")));
    m_saveSession->setText(m_messages.text(QStringLiteral("saveDialog.saveSession")));
}

void SaveDialog::changeEvent(QEvent *event)
{
    // Other change events go straight to the base class, which also receives LanguageChange after
    // the texts are redone.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    ModalDialog::changeEvent(event);
}

} // namespace duvuved
