/*
 * Shows a secondary-coloured caption beside the analysed photograph's file name in one row. Both
 * texts are rebuilt by retranslate when the image info changes, the language changes or the font
 * changes. The name is set in medium weight and capped at kMaxNameWidth, and it is the only one of
 * the two that stretches, so any shrinking falls on it.
 */
#include "ToolbarFileGroup.h"

#include "base/Messages.h"
#include "base/widgets/ElidedLabel.h"
#include "base/widgets/Theme.h"
#include "canvas/ImageProvider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace duvuved {

ToolbarFileGroup::ToolbarFileGroup(const Messages &messages, const ImageProvider &image,
                                   QWidget *parent)
    : QWidget(parent), m_messages(messages), m_image(image), m_caption(new QLabel(this)),
      m_name(new ElidedLabel(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Theme::spacing);

    QPalette secondary = m_caption->palette();
    secondary.setColor(QPalette::WindowText, Theme::textSecondary);
    // The caption takes the secondary text colour through its palette's WindowText role.
    m_caption->setPalette(secondary);

    QFont medium = m_name->font();
    medium.setWeight(QFont::Medium);
    m_name->setFont(medium);
    m_name->setMaximumWidth(kMaxNameWidth);

    // The caption keeps its whole text (a label's least width); only the name gives way.
    row->addWidget(m_caption);
    // Stretch 1 gives the name any spare width up to its maximum width; the caption gets no
    // stretch.
    row->addWidget(m_name, 1);

    connect(&m_image, &ImageProvider::imageInfoChanged, this, &ToolbarFileGroup::retranslate);
    retranslate();
}

void ToolbarFileGroup::retranslate()
{
    m_caption->setText(m_messages.text(QStringLiteral("toolbar.file.caption")));
    const auto &info = m_image.imageInfo();
    // Without image info the name label shows the catalogue's "no image" text instead of a file
    // name.
    m_name->setText(info ? info->filename
                         : m_messages.text(QStringLiteral("toolbar.file.noImage")));
}

void ToolbarFileGroup::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A font change reruns it as well as a language change.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange)
        retranslate();
}

} // namespace duvuved
