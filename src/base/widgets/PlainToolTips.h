#pragma once

#include <QObject>

namespace duvuved {

// Shows every widget's tooltip as plain text. Qt reads a tooltip as rich text as soon as it
// looks like markup, so a species named "Ulva <b>bold</b> & co" would come out in bold; with
// this filter installed on the application a tooltip always shows the characters it holds,
// whichever view set it and however the widget places it. The program has no tooltip that is
// meant as markup.
class PlainToolTips : public QObject
{
    Q_OBJECT
public:
    // Installs the filter on the application for as long as `owner` lives.
    static PlainToolTips *install(QObject *owner);

    // The text that a tooltip label shows as `text` reads, markup characters and all.
    static QString shownAsTyped(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PlainToolTips(QObject *owner);

    bool m_passing = false;
};

} // namespace duvuved
