#pragma once

#include "base/widgets/ModalDialog.h"

#include <QString>

class QLabel;

namespace duvuved {

class Messages;

// Asks whether to load an analysis made for an image of another name than the one loaded.
// "Cancel" closes it (rejected); "Continue Anyway" emits continueRequested, then closes it.
class ImageMismatchDialog : public ModalDialog
{
    Q_OBJECT
public:
    explicit ImageMismatchDialog(const Messages &messages, QWidget *parent = nullptr);

    // Shows the dialog without waiting for it, naming the image the file was made with
    // (`expected`) and the one loaded (`current`).
    void openWith(const QString &expected, const QString &current);

    QString expected() const { return m_expected; }
    QString current() const { return m_current; }
    ActionButton *cancelButton() const { return m_cancel; }
    ActionButton *continueButton() const { return m_continue; }

Q_SIGNALS:
    void continueRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    const Messages &m_messages;
    QString m_expected;
    QString m_current;
    QLabel *m_intro;
    QLabel *m_expectedLabel;
    QLabel *m_expectedName;
    QLabel *m_currentLabel;
    QLabel *m_currentName;
    QLabel *m_question;
    ActionButton *m_cancel;
    ActionButton *m_continue;
};

} // namespace duvuved
