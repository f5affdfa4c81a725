#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QStringList>

namespace duvuved {

// The left part of a category manager item: a button in the category's colour, its name at
// the left in the contrasting text colour (bold when highlighted) and small pill chips at the
// right end. Raised when highlighted; a focus ring while it has the keyboard focus.
class CategoryColorButton : public QAbstractButton
{
    Q_OBJECT
public:
    struct Chip
    {
        QString text;
        QColor fill;
        QColor textColor;
    };

    explicit CategoryColorButton(QWidget *parent = nullptr);

    void setLook(const QColor &fill, const QColor &textColor);
    void setChips(const QList<Chip> &chips);
    QStringList chipTexts() const;
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    QColor fillColor() const { return m_fill; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void focusChanged(bool focused);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QColor m_fill;
    QColor m_text;
    QList<Chip> m_chips;
    bool m_highlighted = false;
};

} // namespace duvuved
