#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace duvuved {

// Keeps a floating widget at a corner of its host (a notification at the bottom-right, the
// management button 20 px from the window's corner), following the host's size and the
// widget's own size hint. The widget becomes a child of the host and stays on top of its
// siblings. Owned by the widget it places.
class CornerAnchor : public QObject
{
    Q_OBJECT
public:
    CornerAnchor(QWidget *widget, QWidget *host, Qt::Corner corner, int margin);

    void setMargin(int margin);
    // Width the widget may take at most; 0 for its size hint, always capped by the host width.
    void setMaximumWidth(int width);
    // Keeps the widget `gap` px clear of `other`, a sibling floating at the same corner: beside
    // it towards the host's middle when there is room, else above or below it.
    void keepClearOf(QWidget *other, int gap);
    // Places the widget now; called by itself on every relevant change.
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect clearOfOther(QRect placed) const;

    QWidget *m_widget;
    QPointer<QWidget> m_host;
    Qt::Corner m_corner;
    int m_margin;
    int m_maximumWidth = 0;
    QPointer<QWidget> m_clearOf;
    int m_clearGap = 0;
};

} // namespace duvuved
