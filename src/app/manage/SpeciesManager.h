#pragma once

#include "ColorPicker.h"
#include "species/SpeciesType.h"

#include <QWidget>

class QScrollArea;
class QStackedWidget;
class QTabBar;

namespace duvuved {

class CatalogFileSection;
class FileAccess;
class GroupEditor;
class Messages;
class SpeciesEditor;
class SpeciesProvider;
class SpecimenProvider;
class ToastProvider;

// Edits the species catalog of one mode: a fixed tab bar (groups, species), the tab's content
// scrolling below it, and a fixed bar with the catalog file's Save and Load. Choosing a tab
// closes the forms of both tabs; the group filter stays.
class SpeciesManager : public QWidget
{
    Q_OBJECT
public:
    SpeciesManager(const Messages &messages, SpeciesProvider &species,
                   const SpecimenProvider &specimens, ToastProvider &toasts, FileAccess &files,
                   SpeciesType mode, QWidget *parent = nullptr);

    int currentTab() const;
    void setCurrentTab(int tab);

    QTabBar *tabBar() const { return m_tabs; }
    QScrollArea *content() const { return m_scroll; }
    GroupEditor *groupEditor() const { return m_groups; }
    SpeciesEditor *speciesEditor() const { return m_species; }
    CatalogFileSection *catalogFile() const { return m_file; }
    void setColorPicker(const ColorPicker &picker);

protected:
    void changeEvent(QEvent *event) override;

private:
    void resetForms();
    void showPage(int tab);
    void scrollToTop(QWidget *form);
    void retranslate();

    const Messages &m_messages;
    QTabBar *m_tabs;
    QScrollArea *m_scroll;
    QStackedWidget *m_stack;
    GroupEditor *m_groups;
    SpeciesEditor *m_species;
    CatalogFileSection *m_file;
};

} // namespace duvuved
