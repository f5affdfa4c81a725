#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace duvuved {

class SectionHeader;

// An expandable panel: a header with an icon, a title, a completion check mark and an
// expand chevron, above a body that is shown only while expanded. Clicking the header (or
// Space/Enter on it) toggles the panel and reports the user's choice with `toggled`;
// `setExpanded` from code does not emit it.
class Section : public QWidget
{
    Q_OBJECT
public:
    explicit Section(QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    QString glyph() const { return m_glyph; }
    void setGlyph(const QString &glyph);
    // A completed section shows its icon in the success colour and a check mark.
    bool isCompleted() const { return m_completed; }
    void setCompleted(bool completed);
    // An icon colour other than the one completion gives (success when completed, else the
    // text colour); std::nullopt goes back to that.
    void setIconColor(const std::optional<QColor> &color);
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    // The body; replaces (and deletes) any earlier one.
    QWidget *content() const { return m_content; }
    void setContent(QWidget *content);
    // Hands the body back to the caller without deleting it; it is left without a parent.
    QWidget *takeContent();
    // A widget shown in the header before the chevron (a count badge, for example).
    void setHeaderWidget(QWidget *widget);

    // The clickable header, for tests and accessibility.
    QWidget *header() const;

Q_SIGNALS:
    // The user opened or closed the section.
    void toggled(bool expanded);
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshHeader();
    void toggleByUser();

    SectionHeader *m_header;
    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_check;
    QLabel *m_chevron;
    QHBoxLayout *m_headerRow;
    QWidget *m_headerWidget = nullptr;
    QWidget *m_bodyFrame;
    QVBoxLayout *m_bodyLayout;
    QPointer<QWidget> m_content;
    QString m_glyph;
    std::optional<QColor> m_iconColor;
    bool m_completed = false;
    bool m_expanded = false;
};

} // namespace duvuved
