#pragma once

#include <QFrame>
#include <QPointer>

class QVBoxLayout;

namespace duvuved {

// A floating paper panel that opens next to an anchor widget and closes on a click outside it
// or on Escape (help texts, small menus).
class Popover : public QFrame
{
    Q_OBJECT
public:
    explicit Popover(QWidget *parent = nullptr);

    // The popover's content; replaces (and deletes) any earlier one.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    // Fade-in time when opening; 0 opens at once.
    void setFadeDuration(int ms);

    // Opens below `anchor`, its left (or, with Qt::AlignRight, its right) edge aligned with the
    // anchor's, kept on the anchor's screen.
    void openBelow(QWidget *anchor, Qt::Alignment alignment = Qt::AlignLeft);

Q_SIGNALS:
    void opened();
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_content;
    int m_fadeMs = 0;
};

} // namespace duvuved
