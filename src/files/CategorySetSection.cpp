/*
 * Puts a save and a load button side by side and wires them to the category set file. Save opens
 * the name dialog with the remembered name; each edit is written back into the shared name string,
 * and saveRequested writes the file and toasts the outcome. Load asks categorysetfile::choose for
 * a path, reads it in the background with the button disabled, and ends in finishLoad, which
 * applies the result through take and then emits loadFinished. The static loadFile takes the same
 * read-and-apply route without a section.
 */
#include "CategorySetSection.h"

#include "CategorySetFile.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/io/BackgroundRead.h"
#include "base/io/FileAccess.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/FileNameDialog.h"
#include "categories/CategoryProvider.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QScopeGuard>

namespace duvuved {

CategorySetSection::CategorySetSection(const Messages &messages, CategoryProvider &categories,
                                       ToastProvider &toasts, FileAccess &files, QString &fileName,
                                       QWidget *parent)
    : QWidget(parent), m_messages(messages), m_categories(categories), m_toasts(toasts),
      m_files(files), m_fileName(fileName)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2 * Theme::spacing, 0, 0);
    row->setSpacing(Theme::spacing);
    m_save = new ActionButton(ActionButton::Variant::Outlined, Theme::primary,
                              QStringLiteral("save"), this);
    m_load = new ActionButton(ActionButton::Variant::Outlined, Theme::primary,
                              QStringLiteral("file_upload"), this);
    m_save->setFullWidth(true);
    m_load->setFullWidth(true);
    row->addWidget(m_save, 1);
    row->addWidget(m_load, 1);

    m_dialog = new FileNameDialog(this);
    connect(m_save, &ActionButton::clicked, this, [this] { m_dialog->openWith(m_fileName); });
    connect(m_dialog, &FileNameDialog::nameEdited, this,
            [this](const QString &name) { m_fileName = name; });
    connect(m_dialog, &FileNameDialog::saveRequested, this, &CategorySetSection::save);
    connect(m_load, &ActionButton::clicked, this, &CategorySetSection::load);
    retranslate();
}

void CategorySetSection::save(const QString &name)
{
    // Both timestamps are taken now, so a new file's createdAt and lastModifiedAt are the same
    // moment or nearly so.
    const QDateTime createdAt = QDateTime::currentDateTimeUtc();
    const QString text = categorysetfile::text(m_categories.categories(), createdAt,
                                               QDateTime::currentDateTimeUtc());
    const FileAccess::SaveResult saved =
        m_files.saveFile(text, name + QStringLiteral(".json"), FileType::JSON);
    // The dialog closes whether or not the write succeeded; the toast tells which.
    m_dialog->accept();
    if (saved.written)
        m_toasts.toast(m_messages.text(QStringLiteral("categorySet.save.success")),
                       Severity::Success);
    else
        m_toasts.toast(m_messages.text(QStringLiteral("categorySet.save.failed")), Severity::Error);
}

void CategorySetSection::load()
{
    // A second click while a read runs does nothing; the button also stays disabled until the
    // read's callback enables it again.
    if (m_loading)
        return;
    const categorysetfile::Choice choice = categorysetfile::choose(m_files.dialogs());
    // An empty path means nothing is to be read: the result from choose is applied at once, and
    // loadFinished is still emitted.
    if (choice.path.isEmpty()) {
        finishLoad(choice.result);
        return;
    }
    m_loading = true;
    m_load->setEnabled(false);
    readInBackground<categorysetfile::ReadResult>(
        this,
        [path = choice.path, key = choice.cannotReadKey] {
            return categorysetfile::readFile(path, key);
        },
        {{}, choice.cannotReadKey, false},
        [this](const categorysetfile::ReadResult &read) {
            // The flag and button are reset before finishLoad, so a loadFinished handler finds the
            // section ready for another load.
            m_loading = false;
            m_load->setEnabled(true);
            finishLoad(read);
        });
}

void CategorySetSection::finishLoad(const categorysetfile::ReadResult &read)
{
    // The guard emits loadFinished after take returns, on every path through take, silent, error
    // and empty ones included.
    const auto finished = qScopeGuard([this] { Q_EMIT loadFinished(); });
    take(read, m_messages, m_categories, m_toasts);
}

void CategorySetSection::loadFile(const QString &path, QObject &receiver, const Messages &messages,
                                  CategoryProvider &categories, ToastProvider &toasts)
{
    const QString cannotLoad = DUVUVED_MESSAGE_ID("categorySet.load.failed");
    readInBackground<categorysetfile::ReadResult>(
        &receiver, [path, cannotLoad] { return categorysetfile::readFile(path, cannotLoad); },
        {{}, cannotLoad, false},
        [&messages, &categories, &toasts](const categorysetfile::ReadResult &read) {
            take(read, messages, categories, toasts);
        });
}

void CategorySetSection::take(const categorysetfile::ReadResult &read, const Messages &messages,
                              CategoryProvider &categories, ToastProvider &toasts)
{
    // A silent result shows nothing, an error shows its message as information, an empty list only
    // warns and keeps the current categories, and only a non-empty list replaces them.
    if (read.silent)
        return;
    if (read.error) {
        toasts.toast(messages.text(*read.error), Severity::Info);
        return;
    }
    if (read.categories.isEmpty()) {
        toasts.toast(messages.text(QStringLiteral("categorySet.load.empty")), Severity::Warning);
        return;
    }
    categories.setCategories(read.categories);
    toasts.toast(messages.text(QStringLiteral("categorySet.load.success")), Severity::Success);
}

void CategorySetSection::changeEvent(QEvent *event)
{
    // The base handler runs first; a language change then reloads every text.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void CategorySetSection::retranslate()
{
    // The save button and the dialog's confirm action share the categorySet.save text.
    m_save->setText(m_messages.text(QStringLiteral("categorySet.save")));
    m_load->setText(m_messages.text(QStringLiteral("categorySet.load")));
    m_dialog->setTitle(m_messages.text(QStringLiteral("categorySet.save.title")));
    m_dialog->setPrompt(m_messages.text(QStringLiteral("categorySet.save.prompt")));
    m_dialog->setPlaceholder(m_messages.text(QStringLiteral("file.name.placeholder")));
    m_dialog->setActionTexts(m_messages.text(QStringLiteral("action.cancel")),
                             m_messages.text(QStringLiteral("categorySet.save")));
}

} // namespace duvuved
