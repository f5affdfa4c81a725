#pragma once

#include "files/LeftCopies.h"

#include <QObject>

#include <deque>

class QLabel;

namespace duvuved {

class ActionButton;
class AppState;
class MainWindow;
class ModalDialog;
class UnsavedWork;

// At start-up, offers the work that programs which did not end normally left unsaved: the
// copies no running program keeps, one after the other, newest first. Restore loads the
// photograph (asking for it when it is no longer where it was) and the analysis, which stays
// unsaved and is kept from then on in the same copy; the copies not offered yet stay for a
// later start, since the window holds one analysis. Discard removes the copy on screen, Later
// keeps it for a later start; either goes on to the next copy. While offered, a copy is claimed
// by this program, so no other program offers it too. Copies that cannot be read are set aside
// under another name, with a notice.
class RecoveryOffer : public QObject
{
    Q_OBJECT
public:
    RecoveryOffer(AppState &state, MainWindow &window, UnsavedWork &unsaved,
                  QObject *parent = nullptr);

    // Looks for copies left by ended programs and offers the newest; false when nothing is
    // offered.
    bool offer();

    ModalDialog *dialog() const { return m_dialog; }
    ActionButton *restoreButton() const { return m_restore; }
    ActionButton *discardButton() const { return m_discard; }
    ActionButton *laterButton() const { return m_later; }
    QString message() const;
    // The copies offered after the one on screen.
    int waiting() const { return m_queue.empty() ? 0 : int(m_queue.size()) - 1; }

Q_SIGNALS:
    // Every copy was answered: one was restored, or none.
    void finished(bool restored);

private:
    void showCurrent();
    void next();
    void restore();
    void applyCopy();
    void noticeSetAside(const QStringList &unreadable, const QStringList &newer);
    void showMessage();

    AppState &m_state;
    MainWindow &m_window;
    UnsavedWork &m_unsaved;
    std::deque<LeftCopy> m_queue; // the copy on screen first
    int m_kept = 0;               // copies kept for a later start
    ModalDialog *m_dialog;
    QLabel *m_message;
    ActionButton *m_discard;
    ActionButton *m_later;
    ActionButton *m_restore;
    QMetaObject::Connection m_imageIn;
    QMetaObject::Connection m_imageFailed;
};

} // namespace duvuved
