#pragma once

#include <QStringList>
#include <QWidget>

namespace duvuved {

// A horizontal stepper: one numbered marker per step with its label below, joined by connector
// lines. Steps before the active one are done (check mark), later ones pending; with active
// index -1 no step is active and every step is pending.
class Stepper : public QWidget
{
    Q_OBJECT
public:
    enum class StepState { Done, Active, Pending };

    explicit Stepper(QWidget *parent = nullptr);

    QStringList labels() const { return m_labels; }
    void setLabels(const QStringList &labels);
    int activeIndex() const { return m_active; }
    // Any index outside the steps means no active step.
    void setActiveIndex(int index);
    StepState stateOf(int index) const;
    // All labels in medium weight (normal weight otherwise).
    void setLabelsEmphasised(bool emphasised);
    bool labelsEmphasised() const { return m_emphasised; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The font label `index` is drawn with when the stepper is `width` wide.
    QFont labelFontFor(int index, int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    QRect labelRect(int index, int width) const;

    QStringList m_labels;
    int m_active = -1;
    bool m_emphasised = true;
};

} // namespace duvuved
