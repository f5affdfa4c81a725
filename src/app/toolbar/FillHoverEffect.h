#pragma once

#include <QGraphicsEffect>

namespace duvuved {

// Draws a widget faded and slightly grown around its centre, by a progress from 0 (as it is)
// to 1 (`opacity`, `scale`): the hover look of a button that keeps its own colour.
class FillHoverEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    explicit FillHoverEffect(qreal opacity, qreal scale, QObject *parent = nullptr);

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    qreal currentOpacity() const;
    qreal currentScale() const;

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    qreal m_opacity;
    qreal m_scale;
    qreal m_progress = 0;
};

} // namespace duvuved
