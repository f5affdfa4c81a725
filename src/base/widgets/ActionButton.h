#pragma once

#include "Theme.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <optional>

namespace duvuved {

// The one push button of the program: filled, outlined or text variant in a colour role, with
// an optional Material icon before its text. Without text it is a round icon button.
// Checkable buttons show their checked state with a tint of their colour (toggle groups).
class ActionButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Variant { Filled, Outlined, Text };
    enum class Size { Small, Medium, Large };

    explicit ActionButton(QWidget *parent = nullptr);
    ActionButton(Variant variant, const QColor &color, const QString &glyph = {},
                 QWidget *parent = nullptr);

    // A small round text button showing only `glyph` (the edit, delete, confirm and cancel
    // buttons of a list row).
    static ActionButton *smallIcon(const QString &glyph, const QColor &color, QWidget *parent);

    Variant variant() const { return m_variant; }
    void setVariant(Variant variant);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QString glyph() const { return m_glyph; }
    void setGlyph(const QString &glyph);
    void setButtonSize(Size size);
    // Text colour other than the variant's own (e.g. the contrast colour of a category).
    std::optional<QColor> textColor() const { return m_textColor; }
    void setTextColor(const std::optional<QColor> &color);
    // A border other than the variant's own; width 0 removes any override.
    void setBorder(const QColor &color, int width);
    // A raised button casts a shadow.
    void setRaised(bool raised);
    bool isRaised() const { return m_raised; }
    // Spans the whole width of its layout cell.
    void setFullWidth(bool fullWidth);
    // Only these edges get rounded corners (joined buttons of a toggle group).
    void setRoundedEdges(Qt::Edges edges);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The size the button asks for while it shows `text`, to keep room for a text to come.
    virtual QSize sizeHintFor(const QString &text) const;
    // The text as drawn: whole, or cut with an ellipsis when the button is too narrow for it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    int textWidth() const;
    int textWidth(const QString &text) const;
    QColor currentTextColor() const;
    int iconSize() const { return iconSize(!text().isEmpty()); }
    int iconSize(bool withText) const;
    QMargins padding() const { return padding(!text().isEmpty()); }
    QMargins padding(bool withText) const;
    QRectF shapeRect() const;

    Variant m_variant = Variant::Filled;
    Size m_size = Size::Medium;
    QColor m_color = Theme::primary;
    QString m_glyph;
    std::optional<QColor> m_textColor;
    QColor m_borderColor;
    int m_borderWidth = 0;
    bool m_raised = false;
    bool m_hovered = false;
    Qt::Edges m_roundedEdges = Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge;
};

} // namespace duvuved
