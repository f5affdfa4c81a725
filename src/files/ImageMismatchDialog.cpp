/*
 * Builds a modal dialog that sets the image name an analysis was made with against the image now
 * loaded and asks whether to go on. The names sit in a bordered box in monospaced labels, the
 * current one in the error colour, with zero-width spaces between characters so long names wrap.
 * openWith stores the raw names, fills the labels and opens the dialog; Continue emits
 * continueRequested before accepting, Cancel only rejects. All texts come from Messages and are
 * reloaded on a language change.
 */
#include "ImageMismatchDialog.h"

#include "base/Messages.h"
#include "base/widgets/ThemedLabel.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace duvuved {

namespace {

// Black at alpha 10 of 255, a faint tint behind each name.
const QColor kNameBackground{0, 0, 0, 10};

// A plain-text label of a text role.
QLabel *makePlainLabel(Theme::TextRole role, QWidget *parent)
{
    QLabel *label = makeLabel(role, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A file name in a monospaced font on a faint background. File names have no spaces to break
// at, so every character is made a place where the line may wrap.
QLabel *makeName(const QColor &color, QWidget *parent)
{
    QLabel *label = makePlainLabel(Theme::TextRole::Body, parent);
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Without autoFillBackground the palette's Window colour would not be painted behind the
    // label.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Window, kNameBackground);
    label->setPalette(p);
    label->setContentsMargins(Theme::spacing / 2, Theme::spacing / 2, Theme::spacing / 2,
                              Theme::spacing / 2);
    // Mouse selection lets the user copy a name.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString breakableAnywhere(const QString &name)
{
    QString out;
    // Each character gains at most one separator, so twice the length is enough.
    out.reserve(name.size() * 2);
    for (qsizetype i = 0; i < name.size(); ++i) {
        out.append(name[i]);
        // Never between the halves of a surrogate pair.
        if (!name[i].isHighSurrogate() && i + 1 < name.size())
            out.append(QChar(0x200B));
    }
    return out;
}

} // namespace

ImageMismatchDialog::ImageMismatchDialog(const Messages &messages, QWidget *parent)
    : ModalDialog(parent), m_messages(messages)
{
    auto *content = new QWidget(this);
    content->setMinimumWidth(400);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2 * Theme::spacing);

    m_intro = makePlainLabel(Theme::TextRole::Body, content);
    column->addWidget(m_intro);

    auto *box = new QFrame(content);
    box->setObjectName(QStringLiteral("mismatchBox"));
    box->setStyleSheet(QStringLiteral("#mismatchBox { border: 1px solid %1; border-radius: %2px; }")
                           .arg(Theme::divider.name())
                           .arg(Theme::radius));
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(2 * Theme::spacing, 2 * Theme::spacing, 2 * Theme::spacing,
                                  2 * Theme::spacing);
    boxColumn->setSpacing(Theme::spacing / 2);
    m_expectedLabel = makePlainLabel(Theme::TextRole::SecondaryTitle, box);
    m_expectedName = makeName(Theme::textPrimary, box);
    m_currentLabel = makePlainLabel(Theme::TextRole::SecondaryTitle, box);
    m_currentName = makeName(Theme::error, box);
    boxColumn->addWidget(m_expectedLabel);
    boxColumn->addWidget(m_expectedName);
    boxColumn->addSpacing(Theme::spacing);
    boxColumn->addWidget(m_currentLabel);
    boxColumn->addWidget(m_currentName);
    column->addWidget(box);

    m_question = makePlainLabel(Theme::TextRole::Body, content);
    column->addWidget(m_question);
    setContent(content);

    // Buttons start without text; retranslate at the end of the constructor fills them.
    m_cancel = addAction(QString());
    m_continue = addAction(QString(), ActionButton::Variant::Filled, Theme::warning);
    connect(m_cancel, &ActionButton::clicked, this, &QDialog::reject);
    // continueRequested is emitted before accept, so its handlers run while the dialog is still
    // open.
    connect(m_continue, &ActionButton::clicked, this, [this] {
        Q_EMIT continueRequested();
        accept();
    });
    retranslate();
}

void ImageMismatchDialog::openWith(const QString &expected, const QString &current)
{
    // The raw names are kept for expected() and current(); only the labels get the separators.
    m_expected = expected;
    m_current = current;
    m_expectedName->setText(breakableAnywhere(expected));
    m_currentName->setText(breakableAnywhere(current));
    // open() returns at once; the answer comes through continueRequested or the dialog's
    // rejection.
    open();
}

void ImageMismatchDialog::retranslate()
{
    setTitle(m_messages.text(QStringLiteral("mismatch.title")));
    m_intro->setText(m_messages.text(QStringLiteral("mismatch.intro")));
    m_expectedLabel->setText(m_messages.text(QStringLiteral("mismatch.expected")));
    m_currentLabel->setText(m_messages.text(QStringLiteral("mismatch.current")));
    m_question->setText(m_messages.text(QStringLiteral("mismatch.question")));
    m_cancel->setText(m_messages.text(QStringLiteral("mismatch.cancel")));
    m_continue->setText(m_messages.text(QStringLiteral("mismatch.continue")));
}

void ImageMismatchDialog::changeEvent(QEvent *event)
{
    // Texts are reloaded before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    ModalDialog::changeEvent(event);
}

} // namespace duvuved
