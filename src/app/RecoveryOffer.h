#pragma once

#include "files/RecoveryCopy.h"

#include <QObject>

#include <optional>

class QLabel;

namespace duvuved {

class ActionButton;
class AppState;
class MainWindow;
class ModalDialog;
class UnsavedWork;

// At start-up, offers the recovery copy of work left unsaved by a run that did not end
// normally. Restore loads the photograph (asking for it when it is no longer where it was) and
// the analysis, which stays unsaved; Discard removes the copy. A copy that cannot be read is
// set aside under another name, with a notice, and nothing is offered.
class RecoveryOffer : public QObject
{
    Q_OBJECT
public:
    RecoveryOffer(AppState &state, MainWindow &window, UnsavedWork &unsaved,
                  QObject *parent = nullptr);

    // Looks for a copy and shows the offer when there is one; false when nothing is offered.
    bool offer();

    ModalDialog *dialog() const { return m_dialog; }
    ActionButton *restoreButton() const { return m_restore; }
    ActionButton *discardButton() const { return m_discard; }
    QString message() const;

Q_SIGNALS:
    // The offer was answered: the copy was restored, or discarded.
    void finished(bool restored);

private:
    void restore();
    void applyCopy();
    void setAside();
    void showMessage();

    AppState &m_state;
    MainWindow &m_window;
    UnsavedWork &m_unsaved;
    std::optional<RecoveredCopy> m_copy;
    ModalDialog *m_dialog;
    QLabel *m_message;
    ActionButton *m_discard;
    ActionButton *m_restore;
    QMetaObject::Connection m_imageIn;
    QMetaObject::Connection m_imageFailed;
};

} // namespace duvuved
