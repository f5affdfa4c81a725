#pragma once

#include "ModalDialog.h"

class QLabel;
class QLineEdit;

namespace duvuved {

class Notice;

// Asks for the name of a file to write: a prompt, a focused field and the actions Cancel and
// Save, Save enabled only while the name is not blank. The name is given as typed, blanks
// included; the owner closes the dialog when the file is written, and when it could not be
// written keeps it open with the error under the field, until the name is edited.
class FileNameDialog : public ModalDialog
{
    Q_OBJECT
public:
    explicit FileNameDialog(QWidget *parent = nullptr);

    void setPrompt(const QString &prompt);
    void setPlaceholder(const QString &placeholder);
    void setActionTexts(const QString &cancel, const QString &save);
    // Shows the dialog without waiting for it, holding `name`, with the field focused.
    void openWith(const QString &name);

    QString fileName() const;
    // The error under the field; hidden while empty.
    QString error() const;
    void setError(const QString &error);
    QLineEdit *field() const { return m_field; }
    ActionButton *cancelButton() const { return m_cancel; }
    ActionButton *saveButton() const { return m_save; }

Q_SIGNALS:
    void saveRequested(const QString &name);
    void nameEdited(const QString &name);

private:
    QLabel *m_prompt;
    QLineEdit *m_field;
    Notice *m_error;
    ActionButton *m_cancel;
    ActionButton *m_save;
};

} // namespace duvuved
