#pragma once

#include <QAbstractButton>

namespace duvuved {

// The pill-shaped switch of the category manager, 40 × 20 px: a white 16 px knob at the left
// for the simple list, at the right on a primary track for the detailed one. Dimmed to 70 %
// while the list is custom. It only reports clicks; the manager decides what they do.
class ModeSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ModeSwitch(QWidget *parent = nullptr);

    bool isDetailed() const { return m_detailed; }
    void setDetailed(bool detailed);
    bool isDimmed() const { return m_dimmed; }
    void setDimmed(bool dimmed);

    QSize sizeHint() const override { return {40, 20}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_detailed = false;
    bool m_dimmed = false;
};

} // namespace duvuved
