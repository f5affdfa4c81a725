#pragma once

#include "app/SectionRules.h"
#include "base/WorkflowTypes.h"

#include <QWidget>

class QPropertyAnimation;
class QShortcut;

namespace duvuved {

class ActionButton;
class CollapsedStrip;
class Messages;
class PanelFooter;
class PanelHeader;
class Section;
class SectionColumn;
class WorkflowController;
class WorkflowProvider;

// The side panel at the left of the main window that leads the user through the steps of the
// current mode. Expanded (420 px) it shows the header with the stepper, the sections and the
// footer with Save and Load; collapsed (60 px) the step badge, the category palette and the
// version. The width changes over 0.3 s. The panel starts collapsed in a window narrower than
// 900 px and is collapsed or expanded again whenever the window's width crosses 900 px; in
// between, the badge, the collapse button and Alt+S toggle it.
//
// A panel built `Later` starts with the collapsed strip alone; the expanded view is built the
// first time it is shown, or by buildExpandedView(), whichever comes first.
class WorkflowSidePanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int panelWidth READ panelWidth WRITE setPanelWidth)
public:
    static constexpr int expandedWidth = 420;
    static constexpr int collapsedWidth = 60;
    static constexpr int narrowWindowWidth = 900;
    static constexpr int transitionMs = 300;

    enum class ExpandedView { Now, Later };

    WorkflowSidePanel(const Messages &messages, WorkflowProvider &workflow,
                      const WorkflowController &controller, QWidget *parent = nullptr,
                      ExpandedView build = ExpandedView::Now);

    // Builds the header, the sections and the footer if they are not built yet.
    void buildExpandedView();
    bool hasExpandedView() const { return m_expandedView != nullptr; }

    // The language menu of the header, placed right of the title. The panel takes ownership.
    // Requires the expanded view.
    void setLanguageMenu(QWidget *languageMenu);

    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    void toggleCollapsed();
    // The main window reports its inner width at start and on every resize. The first report
    // decides the starting state at once; later ones re-set it, animated, only when the width
    // crosses 900 px.
    void setWindowWidth(int width);
    // Alt+S anywhere in `window` toggles the panel. The shortcut belongs to the window.
    QShortcut *installShortcut(QWidget *window);

    // The body of a section in every mode, or in one mode only. The panel takes ownership.
    // These and the accessors of the expanded view's parts require the expanded view.
    void setSectionContent(SectionKey key, QWidget *content);
    void setSectionContent(SectionKey key, AnalysisMode mode, QWidget *content);
    // A section's frame, for the views that set its title, icon and marks themselves.
    Section *section(SectionKey key) const;

    // Saving refused: Save is disabled and `reason` (already translated) shown below it.
    void setCanSave(bool canSave, const QString &reason = {});
    // Whether the footer says that the analysis has unsaved changes.
    void setUnsaved(bool unsaved);
    // The mini palette of the collapsed strip, shown while cells are being categorised.
    void setCategoryPalette(QWidget *palette);

    int panelWidth() const { return m_panelWidth; }
    void setPanelWidth(int width);

    PanelHeader *header() const { return m_header; }
    SectionColumn *body() const { return m_body; }
    PanelFooter *footer() const { return m_footer; }
    CollapsedStrip *collapsedStrip() const { return m_strip; }
    ActionButton *collapseButton() const { return m_collapseButton; }

Q_SIGNALS:
    void expandedViewBuilt();
    void collapsedChanged(bool collapsed);
    void saveRequested();
    void loadRequested();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyCollapsed(bool collapsed, bool animate);
    void refresh();
    void retranslate();
    void layoutChildren();

    const Messages &m_messages;
    WorkflowProvider &m_workflow;
    const WorkflowController &m_controller;
    QWidget *m_expandedView = nullptr;
    PanelHeader *m_header = nullptr;
    SectionColumn *m_body = nullptr;
    PanelFooter *m_footer = nullptr;
    ActionButton *m_collapseButton = nullptr;
    CollapsedStrip *m_strip;
    QWidget *m_border;
    QPropertyAnimation *m_animation;
    bool m_collapsed = false;
    int m_panelWidth = expandedWidth;
    int m_windowWidth = -1;
};

} // namespace duvuved
