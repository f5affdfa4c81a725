#pragma once

#include <QAbstractButton>
#include <QString>

namespace duvuved {

// One button of the drawing tool selector: an icon and, beside it, the tool's name over a
// caption. The checked button is filled in the primary colour with white text (the darker
// shade under the pointer); a disabled one is greyed on a faint background.
class DrawingToolButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit DrawingToolButton(const QString &glyph, QWidget *parent = nullptr);

    void setSubtitle(const QString &subtitle);
    const QString &subtitle() const { return m_subtitle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_glyph;
    QString m_subtitle;
    bool m_hovered = false;
};

} // namespace duvuved
