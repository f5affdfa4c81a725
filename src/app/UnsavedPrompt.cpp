#include "UnsavedPrompt.h"

#include "base/Messages.h"
#include "base/widgets/ThemedLabel.h"

#include <QEvent>
#include <QLabel>

namespace duvuved {

UnsavedPrompt::UnsavedPrompt(const Messages &messages, QWidget *parent)
    : ModalDialog(parent), m_messages(messages)
{
    setObjectName(QStringLiteral("unsavedPrompt"));
    m_message = makeLabel(Theme::TextRole::Body, this);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(360);
    setContent(m_message);

    // The answer that throws work away stands apart, at the left of the two that keep it.
    m_dontSave = addAction(QString(), ActionButton::Variant::Text, Theme::error);
    m_cancel = addAction(QString());
    m_save = addAction(QString(), ActionButton::Variant::Filled, Theme::primary);
    connect(m_save, &ActionButton::clicked, this, [this] { answer(Answer::Save); });
    connect(m_dontSave, &ActionButton::clicked, this, [this] { answer(Answer::DontSave); });
    connect(m_cancel, &ActionButton::clicked, this, &QDialog::reject);
    // Escape, the close button and Cancel all end here.
    connect(this, &QDialog::rejected, this, [this] { Q_EMIT answered(Answer::Cancel); });
    retranslate();
}

void UnsavedPrompt::ask()
{
    open();
    m_save->setFocus();
}

QString UnsavedPrompt::message() const
{
    return m_message->text();
}

void UnsavedPrompt::answer(Answer answer)
{
    // Closed first, so that what the answer starts (a save dialog, another prompt) is not
    // stacked under it.
    done(QDialog::Accepted);
    Q_EMIT answered(answer);
}

void UnsavedPrompt::retranslate()
{
    setTitle(m_messages.text(QStringLiteral("unsaved.title")));
    m_message->setText(m_messages.text(QStringLiteral("unsaved.message")));
    m_save->setText(m_messages.text(QStringLiteral("unsaved.save")));
    m_dontSave->setText(m_messages.text(QStringLiteral("unsaved.discard")));
    m_cancel->setText(m_messages.text(QStringLiteral("unsaved.cancel")));
}

void UnsavedPrompt::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    ModalDialog::changeEvent(event);
}

} // namespace duvuved
