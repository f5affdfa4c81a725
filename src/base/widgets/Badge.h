#pragma once

#include "Theme.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace duvuved {

// A small disc showing a count (or a Material icon) either in a layout of its own or, once
// attached, over the top-right corner of another widget, which it then follows.
// A count badge hides itself while its count is 0.
class Badge : public QWidget
{
    Q_OBJECT
public:
    explicit Badge(QWidget *parent = nullptr);

    int count() const { return m_count; }
    void setCount(int count);
    // Counts above this show as "max+".
    void setMaximum(int maximum);
    // Shows an icon instead of a count; an icon badge is always shown.
    void setGlyph(const QString &glyph);
    void setColor(const QColor &color);
    void setTextColor(const QColor &color);
    void setDiameter(int diameter);
    // Floats over `target`'s top-right corner, reaching `overhang` px beyond it to the top and
    // right; without an overhang the disc is centred on the corner.
    void attachTo(QWidget *target, std::optional<int> overhang = std::nullopt);

    QString displayText() const;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void follow();

    int m_count = 0;
    int m_maximum = 99;
    QString m_glyph;
    QColor m_color = Theme::primary;
    QColor m_textColor = Qt::white;
    int m_diameter = 20;
    std::optional<int> m_overhang;
    QPointer<QWidget> m_target;
};

} // namespace duvuved
