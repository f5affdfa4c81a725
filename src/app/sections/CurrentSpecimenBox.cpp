/*
 * A grey frame with a title and two rich-text lines giving the group and species of a
 * SpecimenTemplate. SpecimenKind supplies the object name and the message keys. showTemplate fills
 * the two lines and shows the box, or hides it. retranslate sets only the title, so the bold leads
 * of the other two lines change language at the next showTemplate.
 */
#include "CurrentSpecimenBox.h"

#include "SpecimenKind.h"
#include "base/Messages.h"
#include "base/widgets/ThemedLabel.h"
#include "specimens/SpecimenTemplate.h"

#include <QLabel>
#include <QVBoxLayout>

namespace duvuved {

namespace {

// "<b>Label</b> value", both escaped.
QString boldLead(const QString &label, const QString &value)
{
    // Both parts are escaped, so a name holding < or & is not read as markup by the rich-text
    // labels.
    return QStringLiteral("<b>%1</b> %2").arg(label.toHtmlEscaped(), value.toHtmlEscaped());
}

} // namespace

CurrentSpecimenBox::CurrentSpecimenBox(const SpecimenKind &kind, const Messages &messages,
                                       QWidget *parent)
    : QFrame(parent), m_kind(kind), m_messages(messages),
      m_title(makeLabel(Theme::TextRole::SecondaryTitle, this)),
      m_group(makeLabel(Theme::TextRole::Secondary, this)),
      m_species(makeLabel(Theme::TextRole::Secondary, this))
{
    const QString name = kind.objectName(u"CurrentSelection");
    setObjectName(name);
    // The ID selector limits the background and rounding to this frame, so the child labels are
    // not styled.
    setStyleSheet(QStringLiteral("#%1 { background: #f5f5f5; border-radius: 4px; }").arg(name));
    for (QLabel *label : {m_group, m_species})
        label->setTextFormat(Qt::RichText);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(16, 16, 16, 16);
    box->setSpacing(4);
    box->addWidget(m_title);
    box->addWidget(m_group);
    box->addWidget(m_species);
}

void CurrentSpecimenBox::showTemplate(const std::optional<SpecimenTemplate> &current)
{
    // Without a template the old texts stay, but the box is hidden.
    if (current) {
        m_group->setText(
            boldLead(m_messages.text(m_kind.speciesKey(u"current.group")), current->group));
        m_species->setText(
            boldLead(m_messages.text(m_kind.speciesKey(u"current.species")), current->speciesName));
    }
    setVisible(current.has_value());
}

void CurrentSpecimenBox::retranslate()
{
    m_title->setText(m_messages.text(m_kind.speciesKey(u"current")));
}

} // namespace duvuved
