#pragma once

#include "base/widgets/ActionButton.h"

class QVariantAnimation;

namespace duvuved {

class FillHoverEffect;

// The button that gives the selected category to every cell still without one: filled with
// the category's colour and labelled in its contrast colour. Under the pointer it keeps its
// colour, fades to 80 % and grows by 2 % over 0.2 s.
class FillButton : public ActionButton
{
    Q_OBJECT
public:
    static constexpr qreal kHoverOpacity = 0.8;
    static constexpr qreal kHoverScale = 1.02;
    static constexpr int kHoverDurationMs = 200;

    explicit FillButton(QWidget *parent = nullptr);

    // The category colour as written in the category (rgba(...), rgb(...) or #hex).
    void setCategoryColor(const QString &color);
    FillHoverEffect *hoverEffect() const { return m_effect; }

    QSize sizeHintFor(const QString &text) const override;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void animateTo(qreal progress);

    FillHoverEffect *m_effect;
    QVariantAnimation *m_animation;
};

} // namespace duvuved
