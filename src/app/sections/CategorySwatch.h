#pragma once

#include "categories/Category.h"

#include <QAbstractButton>

class QVariantAnimation;

namespace duvuved {

// One colour swatch of the collapsed panel's category palette: a 40 × 40 px square in the
// category's colour. The selected category's swatch is raised higher, bordered in black and
// holds a check mark in the contrasting text colour. The swatch grows by 5 % under the
// pointer, and its tooltip, the category's name, shows at its right.
class CategorySwatch : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int side = 40;
    static constexpr qreal hoverScale = 1.05;
    static constexpr int growthMs = 200;

    explicit CategorySwatch(const Category &category, QWidget *parent = nullptr);

    const Category &category() const { return m_category; }
    void setCategory(const Category &category);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The digit key that picks this category, shown in a small key cap; empty for none.
    void setKeyHint(const QString &hint);
    const QString &keyHint() const { return m_keyHint; }
    // The scale drawn now: 1 at rest, moving to hoverScale under the pointer.
    qreal scale() const { return m_scale; }

    // The widget's size: the square with room for its growth and its shadow.
    static QSize boxSize();
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void growTo(qreal scale);

    Category m_category;
    QVariantAnimation *m_growth;
    qreal m_scale = 1.0;
    bool m_selected = false;
    QString m_keyHint;
};

} // namespace duvuved
