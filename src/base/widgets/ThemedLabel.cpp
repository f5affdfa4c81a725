#include "ThemedLabel.h"

#include <QLabel>

namespace duvuved {

QLabel *makeLabel(Theme::TextRole role, QWidget *parent)
{
    const Theme::TextStyle style = Theme::textStyle(role);
    auto *label = new QLabel(parent);
    // Labels show names as the user typed them; a label meant for markup says so itself.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setPixelSize(qRound(style.pixelSize));
    if (style.medium)
        f.setWeight(QFont::Medium);
    label->setFont(f);
    setLabelColor(label, style.color);
    return label;
}

void setLabelColor(QLabel *label, const QColor &color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

} // namespace duvuved
