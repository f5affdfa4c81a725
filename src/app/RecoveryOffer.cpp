#include "RecoveryOffer.h"

#include "AppState.h"
#include "MainWindow.h"
#include "UnsavedWork.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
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

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>

namespace duvuved {

namespace {

// The offer needs an answer: Escape and the close button leave it open, since the copy would
// otherwise be overwritten by the next unsaved work without anyone having chosen.
class AnswerRequiredDialog : public ModalDialog
{
public:
    using ModalDialog::ModalDialog;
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
    m_message->setMinimumWidth(380);
    m_dialog->setContent(m_message);
    m_discard = m_dialog->addAction(QString(), ActionButton::Variant::Text, Theme::error);
    m_restore = m_dialog->addAction(QString(), ActionButton::Variant::Filled, Theme::primary);
    connect(m_discard, &ActionButton::clicked, this, [this] {
        m_dialog->done(QDialog::Accepted);
        m_copy.reset();
        m_unsaved.journal().discard();
        Q_EMIT finished(false);
    });
    connect(m_restore, &ActionButton::clicked, this, [this] {
        m_dialog->done(QDialog::Accepted);
        restore();
    });
    connect(&state.messages(), &Messages::activeLanguageChanged, this, &RecoveryOffer::showMessage);
}

bool RecoveryOffer::offer()
{
    const QString path = m_unsaved.journal().filePath();
    QFile file(path);
    if (!file.exists())
        return false;
    m_copy = file.open(QIODevice::ReadOnly) ? readRecoveryCopy(file.readAll()) : std::nullopt;
    file.close();
    if (!m_copy) {
        setAside();
        return false;
    }
    showMessage();
    m_dialog->open();
    m_restore->setFocus();
    return true;
}

QString RecoveryOffer::message() const
{
    return m_message->text();
}

void RecoveryOffer::showMessage()
{
    const Messages &messages = m_state.messages();
    m_dialog->setTitle(messages.text(QStringLiteral("recovery.title")));
    m_restore->setText(messages.text(QStringLiteral("recovery.restore")));
    m_discard->setText(messages.text(QStringLiteral("recovery.discard")));
    if (!m_copy)
        return;
    const QLocale locale(messages.activeLanguage());
    const QDateTime when = m_copy->writtenAt.toLocalTime();
    m_message->setText(messages.text(
        QStringLiteral("recovery.message"),
        {{QStringLiteral("name"), m_copy->photoName()},
         {QStringLiteral("date"), locale.toString(when.date(), QStringLiteral("d MMM"))},
         {QStringLiteral("time"), when.toString(QStringLiteral("HH:mm"))}}));
}

void RecoveryOffer::setAside()
{
    const QString name = m_unsaved.journal().setAside();
    m_state.toasts().toast(m_state.messages().text(QStringLiteral("recovery.unreadable"),
                                                   {{QStringLiteral("fileName"), name}}),
                           Severity::Warning);
}

void RecoveryOffer::restore()
{
    Section *section = m_window.sidePanel()->section(SectionKey::Image);
    auto *imageSection =
        qobject_cast<ImageStationSection *>(section ? section->content() : nullptr);
    if (!m_copy || !imageSection)
        return;
    QString path = m_copy->photoPath;
    if (!QFileInfo::exists(path)) {
        m_state.toasts().toast(
            m_state.messages().text(QStringLiteral("recovery.choosePhoto"),
                                    {{QStringLiteral("name"), m_copy->photoName()}}),
            Severity::Info);
        path = imageSection->askForImage();
        if (path.isEmpty()) {
            // Without its photo the work cannot come back; the choice is offered again.
            m_dialog->open();
            return;
        }
    }
    ImageProvider &image = m_state.image();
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
        m_dialog->open();
    });
    imageSection->openImage(path);
}

void RecoveryOffer::applyCopy()
{
    const std::optional<ImageInfo> &info = m_state.image().imageInfo();
    const AnalysisReadResult read =
        readAnalysisFile(m_copy->analysisText, info->width, info->height);
    if (!read.ok()) {
        m_copy.reset();
        setAside();
        Q_EMIT finished(false);
        return;
    }
    m_state.specimens().setAnalysisMode(m_copy->mode);
    m_window.saveLoad()->restore(read.record->data);
    if (m_state.selection().selection())
        m_state.selection().setIsLocked(m_copy->isLocked);
    m_copy.reset();
    m_state.toasts().toast(m_state.messages().text(QStringLiteral("recovery.restored")),
                           Severity::Info);
    Q_EMIT finished(true);
}

} // namespace duvuved
