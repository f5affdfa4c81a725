/*
 * Lays out a content column of prompt, field and a hidden error notice, then adds the Cancel and
 * Save actions. Each edit of the field clears the error, sets Save enabled by whether the trimmed
 * name is blank, and reports the edit. Save emits the untrimmed name and leaves the dialog open;
 * closing it is up to the receiver of saveRequested.
 */
#include "FileNameDialog.h"

#include "Notice.h"
#include "ThemedLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace duvuved {

FileNameDialog::FileNameDialog(QWidget *parent) : ModalDialog(parent)
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2 * Theme::spacing);
    m_prompt = makeLabel(Theme::TextRole::Body, content);
    column->addWidget(m_prompt);
    m_field = new QLineEdit(content);
    m_field->setObjectName(QStringLiteral("fileNameField"));
    m_field->setMinimumWidth(320);
    column->addWidget(m_field);
    m_error = new Notice(Severity::Error, Notice::Variant::Standard, content);
    m_error->hide();
    column->addWidget(m_error);
    setContent(content);

    m_cancel = addAction(QString());
    m_save = addAction(QString(), ActionButton::Variant::Filled);
    connect(m_cancel, &ActionButton::clicked, this, &QDialog::reject);
    connect(m_save, &ActionButton::clicked, this, [this] {
        // Blank names are refused here as well, so pressing Return in the field, which calls
        // click, never emits a blank name.
        if (!fileName().trimmed().isEmpty())
            Q_EMIT saveRequested(fileName());
    });
    connect(m_field, &QLineEdit::returnPressed, m_save, &ActionButton::click);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &name) {
        setError(QString());
        m_save->setEnabled(!name.trimmed().isEmpty());
        Q_EMIT nameEdited(name);
    });
    m_save->setEnabled(false);
}

void FileNameDialog::setPrompt(const QString &prompt)
{
    m_prompt->setText(prompt);
}

void FileNameDialog::setPlaceholder(const QString &placeholder)
{
    m_field->setPlaceholderText(placeholder);
}

void FileNameDialog::setActionTexts(const QString &cancel, const QString &save)
{
    m_cancel->setText(cancel);
    m_save->setText(save);
}

void FileNameDialog::openWith(const QString &name)
{
    m_field->setText(name);
    // Clears any error from an earlier attempt and sets Save's state directly, rather than
    // counting on the textChanged handler to do it.
    setError(QString());
    m_save->setEnabled(!name.trimmed().isEmpty());
    open();
    m_field->setFocus();
}

QString FileNameDialog::fileName() const
{
    return m_field->text();
}

QString FileNameDialog::error() const
{
    // A hidden notice reads as no error, even if it still holds text.
    return m_error->isHidden() ? QString() : m_error->text();
}

void FileNameDialog::setError(const QString &error)
{
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
}

} // namespace duvuved
