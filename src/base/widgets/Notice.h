#pragma once

#include "Severity.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace duvuved {

class ActionButton;
class SymbolLabel;

// A success / info / warning / error notice box: the severity's icon at the left, a message,
// an optional detail line in the secondary text colour below it, and an optional close button.
// Filled notices are solid in the severity's colour with white text; outlined ones are framed
// in it; standard ones are tinted. A pictograph that starts the message or the detail is
// drawn with the icon font where no installed font has it.
class Notice : public QWidget
{
    Q_OBJECT
public:
    enum class Variant { Standard, Outlined, Filled };

    explicit Notice(Severity severity = Severity::Info, Variant variant = Variant::Standard,
                    QWidget *parent = nullptr);

    Severity severity() const { return m_severity; }
    void setSeverity(Severity severity);
    Variant variant() const { return m_variant; }
    void setVariant(Variant variant);
    QString text() const;
    void setText(const QString &text);
    // The message as rich text (bold spans from Messages::richText, for example).
    void setRichText(const QString &html);
    // A second line below the message; hidden while empty.
    QString detail() const;
    void setDetail(const QString &detail);
    // Shows a close button at the right that emits closeRequested.
    void setClosable(bool closable);
    ActionButton *closeButton() const { return m_close; }
    // Further content below the message and the detail line.
    QVBoxLayout *bodyLayout() const { return m_body; }

    static QColor severityColor(Severity severity);
    static QString severityGlyph(Severity severity);

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyColors();

    Severity m_severity;
    Variant m_variant;
    QLabel *m_icon;
    SymbolLabel *m_text;
    SymbolLabel *m_detail;
    QVBoxLayout *m_body;
    ActionButton *m_close;
};

} // namespace duvuved
