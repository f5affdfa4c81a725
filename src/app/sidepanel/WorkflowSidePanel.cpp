/*
 * Switches the side panel between a collapsed strip and an expanded view of header, sections and
 * footer, animating its fixed width through the panelWidth property. Both views are children laid
 * out at their own fixed widths by layoutChildren(), so the visible one is clipped while the width
 * animates. The expanded view may be built lazily, and until then the forwarders to the header,
 * body and footer have nothing to reach. refresh() pushes the provider's step and the controller's
 * inputs into the strip and, once built, into the stepper, sections and footer whenever either
 * changes.
 */
#include "WorkflowSidePanel.h"

#include "CollapsedStrip.h"
#include "PanelFooter.h"
#include "PanelHeader.h"
#include "SectionColumn.h"
#include "WorkflowStepper.h"
#include "base/Messages.h"
#include "base/WorkflowController.h"
#include "base/WorkflowProvider.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Theme.h"

#include <QEvent>
#include <QPropertyAnimation>
#include <QShortcut>
#include <QVBoxLayout>

namespace duvuved {

WorkflowSidePanel::WorkflowSidePanel(const Messages &messages, WorkflowProvider &workflow,
                                     const WorkflowController &controller, QWidget *parent,
                                     ExpandedView build)
    : QWidget(parent), m_messages(messages), m_workflow(workflow), m_controller(controller)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Paints the panel's own background in the paper colour so nothing shows through where neither
    // view covers it.
    QPalette p = palette();
    p.setColor(QPalette::Window, Theme::paper);
    setPalette(p);
    setAutoFillBackground(true);

    // Both views keep their own width and are clipped by the panel while it changes size.
    m_strip = new CollapsedStrip(messages, this);
    m_strip->hide();

    // A 1 px translucent line on the panel's right edge, positioned and raised by
    // layoutChildren().
    m_border = new QWidget(this);
    QPalette borderPalette = m_border->palette();
    borderPalette.setColor(QPalette::Window, QColor(0, 0, 0, 31));
    m_border->setPalette(borderPalette);
    m_border->setAutoFillBackground(true);

    // Each animation frame writes through setPanelWidth(), so the panel's fixed width, and the
    // layout around it, follows the animation.
    m_animation = new QPropertyAnimation(this, "panelWidth", this);
    m_animation->setDuration(transitionMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);

    connect(m_strip, &CollapsedStrip::expandRequested, this, [this] { setCollapsed(false); });
    connect(&m_workflow, &WorkflowProvider::workflowStepChanged, this, &WorkflowSidePanel::refresh);
    connect(&m_controller, &WorkflowController::inputsChanged, this, &WorkflowSidePanel::refresh);

    // Now: expanded at 420 px with the strip hidden. Later: collapsed at 60 px with the strip
    // alone; refresh() then updates only the strip.
    if (build == ExpandedView::Now) {
        setFixedWidth(m_panelWidth);
        buildExpandedView();
    } else {
        m_collapsed = true;
        m_panelWidth = collapsedWidth;
        setFixedWidth(m_panelWidth);
        m_strip->show();
        refresh();
        layoutChildren();
    }
}

void WorkflowSidePanel::buildExpandedView()
{
    // Repeated calls do nothing, so applyCollapsed() may call this on every expand.
    if (m_expandedView)
        return;
    m_expandedView = new QWidget(this);
    // Built while collapsed, the view stays hidden until the panel expands.
    m_expandedView->setVisible(!m_collapsed);
    auto *column = new QVBoxLayout(m_expandedView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new PanelHeader(m_messages, m_expandedView);
    m_body = new SectionColumn(m_messages, m_expandedView);
    m_footer = new PanelFooter(m_messages, m_expandedView);
    column->addWidget(m_header);
    column->addWidget(m_body, 1);
    column->addWidget(m_footer);

    // The collapse button is outside the layout, floated over the view's top-right corner by
    // layoutChildren().
    m_collapseButton = new ActionButton(ActionButton::Variant::Text, Theme::primary,
                                        QStringLiteral("menu_open"), m_expandedView);
    m_collapseButton->setButtonSize(ActionButton::Size::Small);
    m_collapseButton->resize(m_collapseButton->sizeHint());

    connect(m_collapseButton, &ActionButton::clicked, this, [this] { setCollapsed(true); });
    connect(m_footer, &PanelFooter::saveRequested, this, &WorkflowSidePanel::saveRequested);
    connect(m_footer, &PanelFooter::loadRequested, this, &WorkflowSidePanel::loadRequested);

    // Fills the new parts at once, so the view is current before expandedViewBuilt() is emitted.
    retranslate();
    refresh();
    layoutChildren();
    Q_EMIT expandedViewBuilt();
}

void WorkflowSidePanel::setLanguageMenu(QWidget *languageMenu)
{
    m_header->setLanguageMenu(languageMenu);
}

void WorkflowSidePanel::setCollapsed(bool collapsed)
{
    applyCollapsed(collapsed, true);
}

void WorkflowSidePanel::toggleCollapsed()
{
    setCollapsed(!m_collapsed);
}

void WorkflowSidePanel::setWindowWidth(int width)
{
    // Example: a first report of 800 collapses at once without animation; 850 then changes
    // nothing; 1000 crosses 900 and expands animated; 950 again changes nothing, even if the user
    // has collapsed the panel meanwhile.
    const bool narrow = width < narrowWindowWidth;
    const bool first = m_windowWidth < 0;
    const bool crossed = !first && narrow != (m_windowWidth < narrowWindowWidth);
    m_windowWidth = width;
    if (first)
        applyCollapsed(narrow, false);
    else if (crossed)
        applyCollapsed(narrow, true);
}

QShortcut *WorkflowSidePanel::installShortcut(QWidget *window)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), window);
    // WindowShortcut makes it fire while any widget of that window has focus.
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &WorkflowSidePanel::toggleCollapsed);
    return shortcut;
}

void WorkflowSidePanel::setSectionContent(SectionKey key, QWidget *content)
{
    m_body->setSectionContent(key, content);
}

void WorkflowSidePanel::setSectionContent(SectionKey key, AnalysisMode mode, QWidget *content)
{
    m_body->setSectionContent(key, mode, content);
}

Section *WorkflowSidePanel::section(SectionKey key) const
{
    return m_body->section(key);
}

void WorkflowSidePanel::setCanSave(bool canSave, const QString &reason)
{
    m_footer->setCanSave(canSave, reason);
}

void WorkflowSidePanel::setUnsaved(bool unsaved)
{
    m_footer->setUnsaved(unsaved);
}

void WorkflowSidePanel::setCategoryPalette(QWidget *palette)
{
    m_strip->setCategoryPalette(palette);
}

void WorkflowSidePanel::setPanelWidth(int width)
{
    m_panelWidth = width;
    setFixedWidth(width);
}

void WorkflowSidePanel::applyCollapsed(bool collapsed, bool animate)
{
    // Expanding needs the expanded view, so it is built here on first need.
    if (!collapsed)
        buildExpandedView();
    const int target = collapsed ? collapsedWidth : expandedWidth;
    // Stopping first lets a reversal start from the current width: collapsing mid-expansion at 240
    // px animates 240 → 60.
    m_animation->stop();
    // Without animation, while hidden, or already at the target, the width jumps.
    if (animate && isVisible() && m_panelWidth != target) {
        m_animation->setStartValue(m_panelWidth);
        m_animation->setEndValue(target);
        m_animation->start();
    } else {
        setPanelWidth(target);
    }
    // The views switch at once; the width follows.
    if (m_expandedView)
        m_expandedView->setVisible(!collapsed);
    m_strip->setVisible(collapsed);
    // Width and visibility are reasserted even when the state is unchanged; collapsedChanged() is
    // emitted only on a real change.
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    Q_EMIT collapsedChanged(collapsed);
}

void WorkflowSidePanel::refresh()
{
    const WorkflowStep step = m_workflow.workflowStep();
    const WorkflowInputs &inputs = m_controller.inputs();
    m_strip->setState(step, inputs.mode);
    if (!m_expandedView)
        return;
    m_header->stepper()->setState(step, inputs.mode);
    m_body->setState(step, inputs);
    // Categories report categorised cells, fauna and flora their own counts.
    int count = inputs.categorisedCellCount;
    if (inputs.mode == AnalysisMode::Fauna)
        count = inputs.faunaCount;
    else if (inputs.mode == AnalysisMode::Flora)
        count = inputs.floraCount;
    m_footer->setProgress(inputs.mode, count);
}

void WorkflowSidePanel::retranslate()
{
    // Before the expanded view is built there is no button to label; buildExpandedView() calls
    // this itself.
    if (!m_collapseButton)
        return;
    m_collapseButton->setToolTip(m_messages.text(QStringLiteral("panel.collapse.tooltip")));
    m_collapseButton->setAccessibleName(m_collapseButton->toolTip());
}

void WorkflowSidePanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void WorkflowSidePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void WorkflowSidePanel::layoutChildren()
{
    // The border is drawn over the last pixel column, inside the padding of either view.
    m_strip->setGeometry(0, 0, collapsedWidth, height());
    // The expanded view keeps 420 px even while the panel is narrower; the panel clips it.
    if (m_expandedView) {
        m_expandedView->setGeometry(0, 0, expandedWidth, height());
        // 10 px in from the top and right edges of the 420 px view: x = 410 − button width.
        m_collapseButton->move(expandedWidth - 10 - m_collapseButton->width(), 10);
        m_collapseButton->raise();
    }
    // The border follows width(), so it stays on the right edge through each animation frame;
    // raising keeps it above both views.
    m_border->setGeometry(width() - 1, 0, 1, height());
    m_border->raise();
}

} // namespace duvuved
