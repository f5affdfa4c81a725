#pragma once

#include "base/widgets/ActionButton.h"
#include "categories/Category.h"

class QGraphicsOpacityEffect;

namespace duvuved {

// A full-width button of the Categories section, filled with its category's colour and
// labelled in the contrasting text colour. The selected category's button is raised with a
// black 2 px border, the others flat with a thin outline. Under the pointer the button keeps
// its colour and shows at 90 % opacity.
class CategoryButton : public ActionButton
{
    Q_OBJECT
public:
    static constexpr qreal hoverOpacity = 0.9;

    explicit CategoryButton(const Category &category, QWidget *parent = nullptr);

    const Category &category() const { return m_category; }
    void setCategory(const Category &category);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // 1 normally, hoverOpacity under the pointer.
    qreal opacity() const;
    // The digit key that picks this category, shown in a small key cap; empty for none.
    void setKeyHint(const QString &hint);
    const QString &keyHint() const { return m_keyHint; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLook();

    Category m_category;
    QGraphicsOpacityEffect *m_opacity;
    bool m_selected = false;
    QString m_keyHint;
};

} // namespace duvuved
