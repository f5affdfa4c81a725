#pragma once

#include "base/widgets/ModalDialog.h"

class QLabel;

namespace duvuved {

class Messages;

// Asks what to do with unsaved changes before they would be thrown away, with the desktop's
// three answers. Escape and the window's close button are Cancel.
class UnsavedPrompt : public ModalDialog
{
    Q_OBJECT
public:
    enum class Answer { Save, DontSave, Cancel };

    explicit UnsavedPrompt(const Messages &messages, QWidget *parent = nullptr);

    // Shows the prompt without waiting; `answered` follows once.
    void ask();

    ActionButton *saveButton() const { return m_save; }
    ActionButton *dontSaveButton() const { return m_dontSave; }
    ActionButton *cancelButton() const { return m_cancel; }
    QString message() const;

Q_SIGNALS:
    void answered(duvuved::UnsavedPrompt::Answer answer);

protected:
    void changeEvent(QEvent *event) override;

private:
    void answer(Answer answer);
    void retranslate();

    const Messages &m_messages;
    QLabel *m_message;
    ActionButton *m_dontSave;
    ActionButton *m_cancel;
    ActionButton *m_save;
};

} // namespace duvuved
