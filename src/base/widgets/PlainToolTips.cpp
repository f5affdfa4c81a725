#include "PlainToolTips.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <QWidget>

namespace duvuved {

PlainToolTips::PlainToolTips(QObject *owner) : QObject(owner) {}

PlainToolTips *PlainToolTips::install(QObject *owner)
{
    auto *filter = new PlainToolTips(owner);
    QCoreApplication::instance()->installEventFilter(filter);
    return filter;
}

QString PlainToolTips::shownAsTyped(const QString &text)
{
    // A text that does not look like markup is shown as it is; one that does is escaped and
    // marked as rich text, so that the label shows its characters.
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

bool PlainToolTips::eventFilter(QObject *watched, QEvent *event)
{
    if (m_passing || event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    const QString typed = widget->toolTip();
    if (!Qt::mightBeRichText(typed))
        return QObject::eventFilter(watched, event);
    // The widget shows its tooltip its own way (some place it beside themselves) while the
    // tooltip holds the escaped text; then it holds the text as typed again.
    widget->setToolTip(shownAsTyped(typed));
    m_passing = true;
    QCoreApplication::sendEvent(widget, event);
    m_passing = false;
    if (widget->toolTip() == shownAsTyped(typed))
        widget->setToolTip(typed);
    return true;
}

} // namespace duvuved
