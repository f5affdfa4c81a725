#pragma once

#include <QString>
#include <QWidget>

namespace duvuved {

// One line of text that ends in "…" where it is wider than the label: as wide as its text
// (up to the label's maximum width) when there is room, down to a few letters when there is
// not. Line breaks in the text show as spaces.
class ElidedLabel : public QWidget
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // The text as it shows at the label's current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_text;
};

} // namespace duvuved
