#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace duvuved {

// Keeps the floating children of one host in a fixed order, from bottom to top, above the
// host's other children: whatever shows, raises or re-parents one of them later (a navigator
// opening, a notification placed again), the order comes back at once. Owned by the host.
class FloatingStack : public QObject
{
    Q_OBJECT
public:
    explicit FloatingStack(QWidget *host);

    // Stacks `widget` above every widget added before; it counts while it is a child of the
    // host.
    void add(QWidget *widget);
    // Puts the widgets back in order; does nothing when they already are.
    void restack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inOrder() const;

    QWidget *m_host;
    QList<QPointer<QWidget>> m_widgets;
    bool m_restacking = false;
};

} // namespace duvuved
