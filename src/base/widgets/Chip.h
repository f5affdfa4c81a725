#pragma once

#include "Theme.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace duvuved {

// A small outlined chip: a rounded pill with an optional Material icon and a label. Its
// colour paints label and icon; border and fill default to the outlined look of that colour.
class Chip : public QWidget
{
    Q_OBJECT
public:
    explicit Chip(QWidget *parent = nullptr);
    explicit Chip(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString glyph() const { return m_glyph; }
    void setGlyph(const QString &glyph);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    void setBorderColor(const QColor &color);
    void setFillColor(const QColor &color);
    // Height of the pill (24 px by default) and the label's font size in px.
    void setChipHeight(int height);
    void setFontPixelSize(qreal pixelSize);
    // Space between the pill's edge and the label, on each side.
    void setHorizontalPadding(int padding);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The size the chip asks for while it shows `text`, to keep room for a text to come.
    QSize sizeHintFor(const QString &text) const;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int iconSize() const;

    QString m_text;
    QString m_glyph;
    QColor m_color{0, 0, 0, 222};
    QColor m_borderColor{0xbd, 0xbd, 0xbd};
    QColor m_fillColor = Qt::transparent;
    int m_height = 24;
    int m_padding = 8;
};

} // namespace duvuved
