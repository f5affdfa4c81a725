#pragma once

#include <QLabel>
#include <QString>

namespace duvuved {

// A plain-text label for messages that may start with a pictograph (💡, 🎯). The label draws the
// Material icon that stands for the pictograph, in the text's colour, and the text after it, so
// that it never depends on an emoji font being installed (without one the pictograph would be
// an empty box).
class SymbolLabel : public QLabel
{
    Q_OBJECT
public:
    explicit SymbolLabel(QWidget *parent = nullptr);

    // The whole message, pictograph included.
    QString message() const { return m_message; }
    void setMessage(const QString &message);
    // The same for a message in Qt's rich text (bold names and the like).
    void setRichMessage(const QString &html);
    // The icon font's glyph drawn in place of the pictograph; empty without a pictograph.
    QString icon() const { return m_icon; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void apply();
    int iconSize() const;

    QString m_message;
    QString m_icon;
};

} // namespace duvuved
