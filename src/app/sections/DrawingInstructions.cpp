/*
 * A tinted frame holding one word-wrapped rich-text label of drawing instructions, with message
 * keys from SpecimenKind. The text is built only in retranslate, so the label stays empty until
 * retranslate is first called.
 */
#include "DrawingInstructions.h"

#include "SpecimenKind.h"
#include "base/Messages.h"
#include "base/widgets/ThemedLabel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace duvuved {

DrawingInstructions::DrawingInstructions(const SpecimenKind &kind, const Messages &messages,
                                         QWidget *parent)
    : QFrame(parent), m_kind(kind), m_messages(messages),
      m_text(makeLabel(Theme::TextRole::Secondary, this))
{
    const QString name = kind.objectName(u"Instructions");
    setObjectName(name);
    // The ID selector keeps the tint on the frame alone.
    setStyleSheet(
        QStringLiteral("#%1 { background: rgba(46,125,50,0.08); border-radius: 4px; }").arg(name));
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(16, 16, 16, 16);
    box->addWidget(m_text);
}

void DrawingInstructions::retranslate()
{
    const auto line = [this](QStringView item) {
        // Each message is escaped before it is placed between the HTML tags built here.
        return m_messages.text(m_kind.speciesKey(item)).toHtmlEscaped();
    };
    QString text = QStringLiteral("<b>%1</b>").arg(line(u"instructions.title"));
    // A bold title, then the keys instructions.1 to instructions.4, then the edit and segment
    // lines, each on its own line through <br>.
    for (int i = 1; i <= 4; ++i)
        text += QStringLiteral("<br>") + line(QStringLiteral("instructions.%1").arg(i));
    for (QStringView item : {u"instructions.edit", u"instructions.segment"})
        text += QStringLiteral("<br>") + line(item);
    m_text->setText(text);
}

} // namespace duvuved
