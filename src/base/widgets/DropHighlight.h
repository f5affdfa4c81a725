#pragma once

#include <QWidget>

namespace duvuved {

// Shows that files may be dropped on its host while they are dragged over it: a translucent
// primary-coloured veil with a frame over the whole host, above its other children. It lets
// every mouse event through and is hidden until shown.
class DropHighlight : public QWidget
{
    Q_OBJECT
public:
    explicit DropHighlight(QWidget *host);

    // Covers the host and comes to the top, or goes.
    void setHighlighted(bool highlighted);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace duvuved
