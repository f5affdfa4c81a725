/*
 * Builds the species manager for one species type. It holds a two-tab bar, a scroll area over a
 * stack with the group editor (tab 0) and the species editor (tab 1), and the catalog file section
 * below. Changing tabs resets both editors' forms, shows the chosen page and scrolls to the top.
 * Either editor can request a reset of both forms, and opening an add form slides the scroll area
 * to that form.
 */
#include "SpeciesManager.h"

#include "GroupEditor.h"
#include "SpeciesEditor.h"
#include "base/Messages.h"
#include "base/widgets/DialogParts.h"
#include "base/widgets/Theme.h"
#include "files/CatalogFileSection.h"

#include <QEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace duvuved {

SpeciesManager::SpeciesManager(const Messages &messages, SpeciesProvider &species,
                               const SpecimenProvider &specimens, ToastProvider &toasts,
                               FileAccess &files, SpeciesType mode, QWidget *parent)
    : QWidget(parent), m_messages(messages)
{
    auto *column = makeDialogColumn(this, 0);
    m_tabs = new QTabBar(this);
    // Texts come from retranslate. The order fixes index 0 as groups and 1 as species, matching
    // the stack order below.
    m_tabs->addTab(QString());
    m_tabs->addTab(QString());
    m_tabs->setExpanding(false);
    column->addWidget(m_tabs);
    column->addWidget(makeDivider(this));

    m_scroll = makeVerticalScrollArea(this);
    m_stack = new QStackedWidget(m_scroll);
    m_groups = new GroupEditor(messages, species, toasts, mode, m_stack);
    m_species = new SpeciesEditor(messages, species, specimens, toasts, mode, m_stack);
    m_stack->addWidget(m_groups);
    m_stack->addWidget(m_species);
    m_scroll->setWidget(m_stack);
    column->addWidget(m_scroll, 1);
    // Sets the pages' size policies for tab 0 before the tab bar's signal is connected.
    showPage(0);

    column->addWidget(makeDivider(this));
    m_file = new CatalogFileSection(messages, species, specimens, toasts, files, mode, this);
    column->addWidget(m_file);

    // Forms are reset before the page changes, so no half-filled form is left on the tab being
    // hidden.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        resetForms();
        showPage(tab);
        // Each tab opens at its top, with its add button and filter in view.
        m_scroll->verticalScrollBar()->setValue(0);
    });
    connect(m_groups, &GroupEditor::resetAllRequested, this, &SpeciesManager::resetForms);
    connect(m_species, &SpeciesEditor::resetAllRequested, this, &SpeciesManager::resetForms);
    connect(m_groups, &GroupEditor::addFormOpened, this, &SpeciesManager::scrollToTop);
    connect(m_species, &SpeciesEditor::addFormOpened, this, &SpeciesManager::scrollToTop);
    retranslate();
}

int SpeciesManager::currentTab() const
{
    return m_tabs->currentIndex();
}

void SpeciesManager::setCurrentTab(int tab)
{
    m_tabs->setCurrentIndex(tab);
}

void SpeciesManager::setColorPicker(const ColorPicker &picker)
{
    m_groups->setColorPicker(picker);
}

void SpeciesManager::showPage(int tab)
{
    // The content scrolls over the page shown only: the hidden page's height is ignored, so a
    // short list of groups does not scroll on into the blank height of the species list.
    for (int page = 0; page < m_stack->count(); ++page)
        m_stack->widget(page)->setSizePolicy(
            QSizePolicy::Preferred, page == tab ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    m_stack->setCurrentIndex(tab);
    // Makes the scroll area recompute the stack's size from the new policies.
    m_stack->updateGeometry();
}

void SpeciesManager::resetForms()
{
    m_groups->resetForms();
    m_species->resetForms();
}

void SpeciesManager::scrollToTop(QWidget *form)
{
    // Once the opened form is laid out: its top slides to the top of the content area.
    QTimer::singleShot(0, this, [this, form] {
        QScrollBar *bar = m_scroll->verticalScrollBar();
        // Example: a form at y 1200 in a stack whose scroll maximum is 800 scrolls to 800, so the
        // animation never asks beyond the bar's range.
        const int target = std::min(bar->maximum(), form->mapTo(m_stack, QPoint()).y());
        // The animation is parented to the manager, moves the bar over 250 ms and is deleted when
        // it stops.
        auto *slide = new QPropertyAnimation(bar, "value", this);
        slide->setDuration(250);
        slide->setEasingCurve(QEasingCurve::InOutQuad);
        slide->setEndValue(target);
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void SpeciesManager::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void SpeciesManager::retranslate()
{
    // Indices 0 and 1 match the tabs added in the constructor.
    m_tabs->setTabText(0, m_messages.text(QStringLiteral("speciesManager.tab.groups")));
    m_tabs->setTabText(1, m_messages.text(QStringLiteral("speciesManager.tab.species")));
}

} // namespace duvuved
