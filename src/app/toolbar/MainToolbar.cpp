/*
 * Builds the raised bar above the canvas from a flow layout that places the file, mode, help,
 * counter, zoom and undo/redo groups, and paints a rounded paper rectangle with a shadow in the
 * margin it keeps free. Each group is built in the initialiser list from the holders it needs and
 * refreshes itself. The toolbar itself only forwards the help button's click as helpRequested and
 * keeps that button's tooltip in the current language.
 */
#include "MainToolbar.h"

#include "ToolbarCounterGroup.h"
#include "ToolbarDivider.h"
#include "ToolbarFileGroup.h"
#include "ToolbarModeGroup.h"
#include "UndoRedoButtons.h"
#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Elevation.h"
#include "base/widgets/FlowLayout.h"
#include "base/widgets/Theme.h"
#include "base/widgets/WindowKeys.h"
#include "canvas/ZoomControls.h"
#include "canvas/ZoomHelp.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace duvuved {

namespace {

constexpr int kElevation = 1;
constexpr int kPadding = Theme::spacing;
constexpr int kGroupMargin = 16;
constexpr int kDividerMargin = Theme::spacing;

} // namespace

// m_zoomGroup is declared before m_zoomControls and m_zoomHelp, so it exists when they are given
// it as parent.
MainToolbar::MainToolbar(const ToolbarHolders &h, QWidget *parent)
    : QWidget(parent), m_messages(h.messages), m_flow(new FlowLayout(this)),
      m_zoomGroup(new QWidget(this)), m_file(new ToolbarFileGroup(h.messages, h.image, this)),
      m_mode(new ToolbarModeGroup(h.messages, h.specimens, this)),
      m_counters(new ToolbarCounterGroup(h.messages, h.specimens, h.grid, h.categories,
                                         h.gridEvents, this)),
      m_zoomControls(new ZoomControls(h.messages, h.zoom, h.image, m_zoomGroup)),
      m_zoomHelp(new ZoomHelp(h.messages, m_zoomGroup)),
      m_undoRedo(new UndoRedoButtons(h.messages, h.history, this)),
      m_help(new ActionButton(ActionButton::Variant::Text, Theme::primary,
                              QStringLiteral("help_outline"), this))
{
    setObjectName(QStringLiteral("mainToolbar"));
    // The bar is as tall as its lines need at the width it is given.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The shadow margin plus padding on every side keeps the groups inside the rectangle that
    // barRect and paintEvent shrink by the same shadow margin.
    const int shadow = Elevation::shadowMargin(kElevation);
    m_flow->setContentsMargins(shadow + kPadding, shadow + kPadding, shadow + kPadding,
                               shadow + kPadding);
    m_flow->setLineSpacing(kPadding);

    auto *zoom = new QHBoxLayout(m_zoomGroup);
    zoom->setContentsMargins(0, 0, 0, 0);
    zoom->setSpacing(0);
    zoom->addWidget(m_zoomControls, 0, Qt::AlignVCenter);
    zoom->addWidget(m_zoomHelp, 0, Qt::AlignVCenter);

    // A spacing of kGroupMargin + kDividerMargin and kDividerMargin around a ToolbarDivider; the
    // divider widget belongs to this one entry, so the counters below are given their own divider.
    const FlowLayout::Spacing divided{kGroupMargin + kDividerMargin, new ToolbarDivider(this),
                                      kDividerMargin};
    m_flow->addWidget(m_file);
    m_flow->addWidget(m_mode, divided);
    // The help for the mode in force, beside the mode switch.
    m_help->setObjectName(QStringLiteral("modeHelpButton"));
    m_help->setButtonSize(ActionButton::Size::Small);
    // Half the theme spacing keeps the help button close to the mode switch it belongs to.
    m_flow->addWidget(m_help, {Theme::spacing / 2});
    m_flow->addWidget(m_counters,
                      {kGroupMargin + kDividerMargin, new ToolbarDivider(this), kDividerMargin},
                      FlowLayout::Place::Expanding);
    // Trailing, unlike the groups before it, is the place the zoom group and the undo/redo buttons
    // are given, which the header describes as the right of their line.
    m_flow->addWidget(m_zoomGroup, {kGroupMargin}, FlowLayout::Place::Trailing);
    m_flow->addWidget(m_undoRedo, {Theme::spacing}, FlowLayout::Place::Trailing);
    connect(m_help, &ActionButton::clicked, this, &MainToolbar::helpRequested);
    // Run once here so the help tooltip exists before any language change arrives.
    retranslate();
}

void MainToolbar::retranslate()
{
    // The tooltip embeds the key text of the Help window command, so it is rebuilt with the rest
    // of the text on a language change.
    m_help->setToolTip(
        m_messages.text(QStringLiteral("help.button.tooltip"),
                        {{QStringLiteral("key"), windowKeyText(WindowCommand::Help)}}));
}

void MainToolbar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The base handler runs first; only a language change needs new text.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

int MainToolbar::lineCount() const
{
    return m_flow->lineCount();
}

QRect MainToolbar::barRect() const
{
    const int shadow = Elevation::shadowMargin(kElevation);
    // Shrinks the widget by the shadow margin on every side, the same amount the flow layout's
    // margins reserve.
    return rect().adjusted(shadow, shadow, -shadow, -shadow);
}

void MainToolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset on each side keeps the antialiased rounded edge inside barRect.
    const QRectF bar = QRectF(barRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The shadow is painted before the bar so the paper fill covers its inner part.
    Elevation::paintShadow(painter, bar, Theme::radius, kElevation);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::paper);
    painter.drawRoundedRect(bar, Theme::radius, Theme::radius);
}

} // namespace duvuved
