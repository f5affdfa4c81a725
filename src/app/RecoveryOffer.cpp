/*
 * Offers, one at a time, the unsaved work that ended programs left behind, in a dialog that only
 * closes on an answer. offer claims the copies into m_queue, whose front is the copy on screen.
 * Discard and Later drop the front and move on through next. Restore opens the photo through the
 * image section and waits for the image provider's signal, after which applyCopy reads the
 * analysis against the image size, applies it, hands the copy's claim to the journal and empties
 * the queue. finished is emitted once the queue is done, with true only after a restore.
 */
#include "RecoveryOffer.h"

#include "AppState.h"
#include "MainWindow.h"
#include "UnsavedWork.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/io/FileAccess.h"
#include "base/widgets/ModalDialog.h"
#include "base/widgets/Section.h"
#include "base/widgets/ThemedLabel.h"
#include "canvas/ImageProvider.h"
#include "categories/SelectionProvider.h"
#include "files/AnalysisFileReader.h"
#include "files/RecoveryJournal.h"
#include "files/SaveLoadController.h"
#include "sections/ImageStationSection.h"
#include "sidepanel/WorkflowSidePanel.h"
#include "specimens/SpecimenProvider.h"

#include <QFileInfo>
#include <QLabel>
#include <QLocale>

namespace duvuved {

namespace {

// The offer needs an answer: Escape and the close button leave it open, so that no copy is
// put off or thrown away without anyone having chosen (Later is the answer that puts it off).
class AnswerRequiredDialog : public ModalDialog
{
public:
    using ModalDialog::ModalDialog;
    // With reject empty, the buttons have to close the dialog through done.
    void reject() override {}
};

} // namespace

RecoveryOffer::RecoveryOffer(AppState &state, MainWindow &window, UnsavedWork &unsaved,
                             QObject *parent)
    : QObject(parent), m_state(state), m_window(window), m_unsaved(unsaved)
{
    m_dialog = new AnswerRequiredDialog(&window);
    m_dialog->setObjectName(QStringLiteral("recoveryOffer"));
    m_message = makeLabel(Theme::TextRole::Body, m_dialog);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    // Minimum width in pixels, so a long message wraps instead of making a narrow, tall dialog.
    m_message->setMinimumWidth(380);
    m_dialog->setContent(m_message);
    m_discard = m_dialog->addAction(QString(), ActionButton::Variant::Text, Theme::error);
    m_later = m_dialog->addAction(QString(), ActionButton::Variant::Text, Theme::primary);
    m_restore = m_dialog->addAction(QString(), ActionButton::Variant::Filled, Theme::primary);
    connect(m_discard, &ActionButton::clicked, this, [this] {
        m_dialog->done(QDialog::Accepted);
        // A failed removal is only logged; the copy still leaves the queue and the offer goes on.
        if (!m_queue.front().claim.removeCopy())
            qCWarning(lcFiles) << "Recovery copy error: cannot remove"
                               << m_queue.front().claim.copyPath();
        m_queue.pop_front();
        next();
    });
    connect(m_later, &ActionButton::clicked, this, [this] {
        m_dialog->done(QDialog::Accepted);
        m_queue.pop_front(); // lets go of the copy, which stays
        // m_kept is counted here for the toast shown once the queue is done.
        ++m_kept;
        next();
    });
    connect(m_restore, &ActionButton::clicked, this, [this] {
        m_dialog->done(QDialog::Accepted);
        // The copy stays at the front of the queue until its photo is in; applyCopy removes it
        // there.
        restore();
    });
    // While the dialog is open, a language change rewrites its title, button texts and message.
    connect(&state.messages(), &Messages::activeLanguageChanged, this, &RecoveryOffer::showMessage);
}

bool RecoveryOffer::offer()
{
    // The two lists passed to noticeSetAside are names of set-aside copies, which are only
    // reported. Only readable copies are queued.
    LeftCopies left = LeftCopies::claimIn(m_unsaved.journal().folder());
    noticeSetAside(left.unreadable, left.newer);
    for (LeftCopy &copy : left.readable)
        m_queue.push_back(std::move(copy));
    // When false is returned, finished is not emitted.
    if (m_queue.empty())
        return false;
    showCurrent();
    return true;
}

QString RecoveryOffer::message() const
{
    return m_message->text();
}

void RecoveryOffer::showCurrent()
{
    showMessage();
    m_dialog->open();
    // Keyboard focus starts on Restore.
    m_restore->setFocus();
}

void RecoveryOffer::next()
{
    if (!m_queue.empty()) {
        showCurrent();
        return;
    }
    // For example, two Later answers give a toast with count 2.
    if (m_kept > 0)
        m_state.toasts().toast(m_state.messages().text(QStringLiteral("recovery.kept"),
                                                       {{QStringLiteral("count"), m_kept}}),
                               Severity::Info);
    Q_EMIT finished(false);
}

void RecoveryOffer::showMessage()
{
    const Messages &messages = m_state.messages();
    m_dialog->setTitle(messages.text(QStringLiteral("recovery.title")));
    m_restore->setText(messages.text(QStringLiteral("recovery.restore")));
    m_discard->setText(messages.text(QStringLiteral("recovery.discard")));
    m_later->setText(messages.text(QStringLiteral("recovery.later")));
    // The button texts are set even with an empty queue, so a language change after the offer has
    // ended still updates them.
    if (m_queue.empty())
        return;
    const RecoveredCopy &copy = m_queue.front().copy;
    // The date uses the active language's month name, for example "3 Mar", and the time uses
    // 24-hour "HH:mm".
    const QLocale locale(messages.activeLanguage());
    const QDateTime when = copy.writtenAt.toLocalTime();
    QString text = messages.text(
        QStringLiteral("recovery.message"),
        {{QStringLiteral("name"), copy.photoName()},
         {QStringLiteral("date"), locale.toString(when.date(), QStringLiteral("d MMM"))},
         {QStringLiteral("time"), when.toString(QStringLiteral("HH:mm"))}});
    // For example, three queued copies give waiting() 2, so a second paragraph with count 2 is
    // added.
    if (waiting() > 0)
        text += QStringLiteral("\n\n") + messages.text(QStringLiteral("recovery.more"),
                                                       {{QStringLiteral("count"), waiting()}});
    m_message->setText(text);
}

void RecoveryOffer::noticeSetAside(const QStringList &unreadable, const QStringList &newer)
{
    const Messages &messages = m_state.messages();
    QStringList notices;
    if (!unreadable.isEmpty())
        notices << messages.text(QStringLiteral("recovery.unreadable"),
                                 {{QStringLiteral("count"), unreadable.size()},
                                  {QStringLiteral("fileName"), unreadable.join(u", ")}});
    if (!newer.isEmpty())
        notices << messages.text(QStringLiteral("recovery.newer"),
                                 {{QStringLiteral("count"), newer.size()},
                                  {QStringLiteral("fileName"), newer.join(u", ")}});
    // Both notices are joined into one warning toast.
    if (!notices.isEmpty())
        m_state.toasts().toast(notices.join(u' '), Severity::Warning);
}

void RecoveryOffer::restore()
{
    Section *section = m_window.sidePanel()->section(SectionKey::Image);
    auto *imageSection =
        qobject_cast<ImageStationSection *>(section ? section->content() : nullptr);
    // Without the image section or a queued copy, nothing happens and the dialog stays closed.
    if (m_queue.empty() || !imageSection)
        return;
    const RecoveredCopy &copy = m_queue.front().copy;
    QString path = copy.photoPath;
    // Only a regular file is opened: whatever else now has the photo's name (a device, a pipe)
    // could hold the start for good.
    if (!QFileInfo(path).isFile()) {
        m_state.toasts().toast(
            m_state.messages().text(QStringLiteral("recovery.choosePhoto"),
                                    {{QStringLiteral("name"), copy.photoName()}}),
            Severity::Info);
        path = imageSection->askForImage();
        // An empty path means no photo was chosen.
        if (path.isEmpty()) {
            // Without its photo the work cannot come back; the choice is offered again.
            m_dialog->open();
            return;
        }
    }
    ImageProvider &image = m_state.image();
    // Both connections are dropped on whichever signal comes first, so later image loads do not
    // trigger a restore again.
    const auto stopWaiting = [this] {
        disconnect(m_imageIn);
        disconnect(m_imageFailed);
    };
    m_imageIn = connect(&image, &ImageProvider::imageChanged, this, [this, stopWaiting] {
        stopWaiting();
        applyCopy();
    });
    m_imageFailed = connect(&image, &ImageProvider::imageLoadFailed, this, [this, stopWaiting] {
        stopWaiting();
        // On a failed load the same copy is offered again, since it is still at the front of the
        // queue.
        m_dialog->open();
    });
    imageSection->openImage(path);
}

void RecoveryOffer::applyCopy()
{
    const std::optional<ImageInfo> &info = m_state.image().imageInfo();
    // The copy is taken off the queue before it is read, so a failure moves on to the next copy
    // through next.
    LeftCopy left = std::move(m_queue.front());
    m_queue.pop_front();
    const AnalysisReadResult read =
        readAnalysisFile(left.copy.analysisText, info->width, info->height);
    if (!read.ok()) {
        qCWarning(lcFiles) << "Recovery copy error:" << read.diagnostic;
        // The unreadable copy is renamed with this prefix, and its new name is reported as a
        // one-entry list.
        noticeSetAside({left.claim.setAside(QStringLiteral("recovery-unreadable-"))}, {});
        next();
        return;
    }
    // The analysis mode is set before the saved data is restored.
    m_state.specimens().setAnalysisMode(left.copy.mode);
    m_window.saveLoad()->restore(read.record->data);
    // The lock state is applied only if a selection exists after the restore.
    if (m_state.selection().selection())
        m_state.selection().setIsLocked(left.copy.isLocked);
    // The restored work is kept in its copy from now on; the copies not offered yet stay for
    // a later start, as do those kept.
    m_unsaved.journal().takeOver(std::move(left.claim));
    // For example, one copy kept earlier and two still queued give a count of 3. Clearing the
    // queue releases those copies, which stay on disk.
    const int kept = m_kept + int(m_queue.size());
    m_queue.clear();
    QString notice = m_state.messages().text(QStringLiteral("recovery.restored"));
    if (kept > 0)
        notice += u' ' + m_state.messages().text(QStringLiteral("recovery.restoredMore"),
                                                 {{QStringLiteral("count"), kept}});
    m_state.toasts().toast(notice, Severity::Info);
    Q_EMIT finished(true);
}

} // namespace duvuved
