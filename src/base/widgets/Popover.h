#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

class QGraphicsOpacityEffect;
class QVBoxLayout;

namespace duvuved {

// A floating paper panel with the kit's border and shadow that opens next to an anchor widget,
// inside the anchor's window and above everything else in it, and closes on a press outside it
// or on Escape (help texts, small menus). A press on the anchor only closes it, so an anchor
// that toggles the popover does not open it again with the same press.
class Popover : public QWidget
{
    Q_OBJECT
public:
    explicit Popover(QWidget *parent = nullptr);

    // The content; replaces (and deletes) any earlier one.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    // Fade-in time when opening; 0 opens at once.
    void setFadeDuration(int ms);
    // The widest the paper panel may be, its border included.
    void setPanelMaximumWidth(int width);

    // Opens below `anchor` (above it when the window has no room below), its left (or, with
    // Qt::AlignRight, its right) edge aligned with the anchor's, kept inside the window.
    void openBelow(QWidget *anchor, Qt::Alignment alignment = Qt::AlignLeft);
    // The paper panel inside the room left around it for the shadow.
    QRect panelRect() const;

Q_SIGNALS:
    void opened();
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_anchor;
    QGraphicsOpacityEffect *m_opacity;
    int m_fadeMs = 0;
    bool m_watching = false;
};

} // namespace duvuved
