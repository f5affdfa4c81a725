/*
 * Builds the head of the expanded side panel: a title row with the title, an optional language
 * menu, a stretch and the version chip, over the workflow stepper. retranslate sets the title and
 * its tooltip at construction and on language change. paintEvent draws only a 1 px divider along
 * the bottom edge.
 */
#include "PanelHeader.h"

#include "WorkflowStepper.h"
#include "base/Messages.h"
#include "base/widgets/Theme.h"
#include "base/widgets/VersionChip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace duvuved {

namespace {
// The collapse button sits in the panel's top-right corner; the version chip keeps clear of it.
constexpr int kCollapseButtonRoom = 40;
constexpr int kHeaderPadding = 16;
} // namespace

PanelHeader::PanelHeader(const Messages &messages, QWidget *parent)
    : QWidget(parent), m_messages(messages)
{
    auto *column = new QVBoxLayout(this);
    // The extra bottom pixel leaves room for the divider drawn in paintEvent.
    column->setContentsMargins(kHeaderPadding, kHeaderPadding, kHeaderPadding, kHeaderPadding + 1); // + bottom border
    column->setSpacing(8);

    m_titleRow = new QHBoxLayout;
    // A right margin of 24 px on top of the column's 16 keeps the row's end 40 px from the edge,
    // clear of the collapse button.
    m_titleRow->setContentsMargins(0, 0, kCollapseButtonRoom - kHeaderPadding, 0);
    m_titleRow->setSpacing(8);
    m_title = new QLabel(this);
    QFont heading = m_title->font();
    heading.setPixelSize(20);
    heading.setWeight(QFont::Bold);
    m_title->setFont(heading);
    m_titleRow->addWidget(m_title);
    m_titleRow->addStretch(1);
    m_version = new VersionChip(messages, this);
    m_titleRow->addWidget(m_version, 0, Qt::AlignVCenter);
    column->addLayout(m_titleRow);

    m_stepper = new WorkflowStepper(messages, this);
    column->addWidget(m_stepper);
    retranslate();
}

void PanelHeader::setLanguageMenu(QWidget *languageMenu)
{
    if (languageMenu == m_languageMenu)
        return;
    // The earlier menu is deleted. m_languageMenu is a QPointer, so it is null if the menu was
    // destroyed elsewhere, and deleting null does nothing.
    delete m_languageMenu;
    m_languageMenu = languageMenu;
    // Inserted right after the title, ahead of the stretch, so it stays beside the title rather
    // than near the version chip.
    if (languageMenu)
        m_titleRow->insertWidget(m_titleRow->indexOf(m_title) + 1, languageMenu, 0,
                                 Qt::AlignVCenter);
}

void PanelHeader::retranslate()
{
    m_title->setText(m_messages.text(QStringLiteral("panel.title")));
    m_title->setToolTip(m_messages.text(QStringLiteral("app.title.tooltip")));
}

void PanelHeader::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PanelHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The divider is the widget's bottom pixel row.
    painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::divider);
}

} // namespace duvuved
