#pragma once

#include "Theme.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>

namespace duvuved {

class CornerAnchor;

// A floating round action button: a raised disc in a colour role holding a white Material
// icon. It can float at a corner of a host widget, above the host's other content.
class RoundButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RoundButton(const QString &glyph, QWidget *parent = nullptr);

    QString glyph() const { return m_glyph; }
    void setGlyph(const QString &glyph);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int diameter() const { return m_diameter; }
    void setDiameter(int diameter);

    // Makes the button a child of `host`, kept `margin` px from its `corner`.
    void floatAt(QWidget *host, Qt::Corner corner, int margin);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QRectF discRect() const;

    QString m_glyph;
    QColor m_color = Theme::primary;
    int m_diameter = 56;
    bool m_hovered = false;
    CornerAnchor *m_anchor = nullptr;
};

} // namespace duvuved
