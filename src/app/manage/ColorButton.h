#pragma once

#include "ColorPicker.h"

#include <QAbstractButton>

namespace duvuved {

// A swatch of a #rrggbb colour that opens the colour chooser when clicked and shows, and
// reports, the colour chosen.
class ColorButton : public QAbstractButton
{
    Q_OBJECT
public:
    ColorButton(const QSize &size, QWidget *parent = nullptr);

    QString color() const { return m_color; }
    void setColor(const QString &color);
    void setColorPicker(ColorPicker picker) { m_picker = std::move(picker); }
    QSize sizeHint() const override { return m_size; }

Q_SIGNALS:
    void colorChosen(const QString &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_size;
    QString m_color = QStringLiteral("#808080");
    ColorPicker m_picker = &platformColorPicker;
};

} // namespace duvuved
