#pragma once

#include <QToolButton>

class QMenu;
class QTimer;

namespace duvuved {

class LanguageProvider;
class Messages;

// The globe button of the side-panel header and the menu of languages it opens below itself,
// right-aligned. Choosing a language switches to it and closes the menu once the switch has
// ended; while a switch is under way the button is disabled and shows a spinner.
class LanguageMenu : public QToolButton
{
    Q_OBJECT
public:
    LanguageMenu(LanguageProvider &language, const Messages &messages, QWidget *parent = nullptr);

    // The menu of languages; its actions carry the language codes as data.
    QMenu *languageMenu() const { return m_menu; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();
    void openMenu();
    void choose(QAction *action);
    void updateChecks();
    void updateChanging();

    LanguageProvider &m_language;
    const Messages &m_messages;
    QMenu *m_menu = nullptr;
    QTimer *m_spinTimer = nullptr;
    int m_spinAngle = 0;
    bool m_closeWhenFinished = false;
};

} // namespace duvuved
