/*
 * Watches the host and every added widget. On each event that can change stacking, it raises the
 * added widgets that are still children of the host, in the order they were added. It skips this
 * when they already are the topmost children in that order. m_restacking keeps the events caused
 * by raise() from starting a second restack.
 */
#include "FloatingStack.h"

#include <QEvent>
#include <QWidget>

namespace duvuved {

FloatingStack::FloatingStack(QWidget *host) : QObject(host), m_host(host)
{
    // A child added later starts on top of its siblings.
    host->installEventFilter(this);
}

void FloatingStack::add(QWidget *widget)
{
    m_widgets.append(widget);
    widget->installEventFilter(this);
    restack();
}

bool FloatingStack::inOrder() const
{
    QList<QWidget *> expected;
    for (const QPointer<QWidget> &widget : m_widgets)
        if (widget && widget->parentWidget() == m_host)
            expected.append(widget);
    // The stacked widgets must be the topmost children, in the order they were added.
    QList<QWidget *> siblings;
    for (QObject *child : m_host->children())
        if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow())
            siblings.append(widget);
    if (siblings.size() < expected.size())
        return false;
    // Example: children A, B, X, Y, with X and then Y added, end in X, Y, so nothing moves. After
    // A is raised the children end in Y, A, so X and Y are raised again.
    return siblings.mid(siblings.size() - expected.size()) == expected;
}

void FloatingStack::restack()
{
    if (m_restacking || inOrder())
        return;
    m_restacking = true;
    for (const QPointer<QWidget> &widget : m_widgets)
        if (widget && widget->parentWidget() == m_host)
            widget->raise();
    m_restacking = false;
}

bool FloatingStack::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::Show:
    case QEvent::ZOrderChange:
    case QEvent::ParentChange:
        if (!m_restacking)
            restack();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace duvuved
