#include "MainToolbar.h"

#include "ToolbarCounterGroup.h"
#include "ToolbarDivider.h"
#include "ToolbarFileGroup.h"
#include "ToolbarModeGroup.h"
#include "UndoRedoButtons.h"
#include "base/widgets/Elevation.h"
#include "base/widgets/Theme.h"
#include "canvas/ZoomControls.h"
#include "canvas/ZoomHelp.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace duvuved {

namespace {

constexpr int kElevation = 1;
constexpr int kPadding = Theme::spacing;
constexpr int kGroupMargin = 16;
constexpr int kDividerMargin = Theme::spacing;

} // namespace

MainToolbar::MainToolbar(const ToolbarHolders &h, QWidget *parent)
    : QWidget(parent), m_file(new ToolbarFileGroup(h.messages, h.image, this)),
      m_mode(new ToolbarModeGroup(h.messages, h.specimens, this)),
      m_counters(new ToolbarCounterGroup(h.messages, h.specimens, h.grid, h.categories,
                                         h.gridEvents, this)),
      m_zoomControls(new ZoomControls(h.messages, h.zoom, h.image, this)),
      m_zoomHelp(new ZoomHelp(h.messages, this)),
      m_undoRedo(new UndoRedoButtons(h.messages, h.history, this))
{
    setObjectName(QStringLiteral("mainToolbar"));
    // The bar takes the width it is given and never forces the window wider; when that is too
    // narrow for one line, it wraps.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    const int shadow = Elevation::shadowMargin(kElevation);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(shadow + kPadding, shadow + kPadding, shadow + kPadding,
                             shadow + kPadding);
    rows->setSpacing(0);
    m_firstRow = new QHBoxLayout;
    m_firstRow->setSpacing(0);
    m_secondRow = new QHBoxLayout;
    m_secondRow->setSpacing(0);
    rows->addLayout(m_firstRow);
    rows->addLayout(m_secondRow);

    m_firstRow->addWidget(m_file, 0, Qt::AlignVCenter);
    m_firstRow->addSpacing(kGroupMargin + kDividerMargin);
    m_firstRow->addWidget(new ToolbarDivider(this));
    m_firstRow->addSpacing(kDividerMargin);
    m_firstRow->addWidget(m_mode, 0, Qt::AlignVCenter);
    m_firstRow->addSpacing(kGroupMargin + kDividerMargin);
    m_firstRow->addWidget(new ToolbarDivider(this));
    m_firstRow->addSpacing(kDividerMargin);
    m_firstRow->addWidget(m_counters, 1, Qt::AlignVCenter);

    // Zoom, help, undo and redo travel together: at the end of the row, or at the right of a
    // second row when one row is too narrow for every group.
    m_tail = new QWidget(this);
    auto *tail = new QHBoxLayout(m_tail);
    tail->setContentsMargins(0, 0, 0, 0);
    tail->setSpacing(0);
    tail->addWidget(m_zoomControls, 0, Qt::AlignVCenter);
    tail->addWidget(m_zoomHelp, 0, Qt::AlignVCenter);
    tail->addSpacing(Theme::spacing);
    tail->addWidget(m_undoRedo, 0, Qt::AlignVCenter);
    m_firstRow->addSpacing(kGroupMargin);
    m_firstRow->addWidget(m_tail, 0, Qt::AlignVCenter);
}

int MainToolbar::oneRowWidth() const
{
    const QMargins margins = layout()->contentsMargins();
    const int dividers = 2 * (kGroupMargin + 2 * kDividerMargin + 1);
    return margins.left() + margins.right() + m_file->minimumSizeHint().width() +
           m_mode->minimumSizeHint().width() + m_counters->minimumSizeHint().width() + dividers +
           kGroupMargin + m_tail->minimumSizeHint().width();
}

void MainToolbar::arrangeRows()
{
    const bool wrap = width() < oneRowWidth();
    if (wrap == m_wrapped)
        return;
    m_wrapped = wrap;
    // The spacing before the tail, then the tail itself.
    QLayout *from = wrap ? m_firstRow : m_secondRow;
    while (from->count() > 0 && from->itemAt(from->count() - 1)->widget() != m_tail)
        delete from->takeAt(from->count() - 1);
    from->removeWidget(m_tail);
    while (from->count() > 0 && !from->itemAt(from->count() - 1)->widget())
        delete from->takeAt(from->count() - 1);
    QHBoxLayout *to = wrap ? m_secondRow : m_firstRow;
    if (wrap)
        to->addStretch(1);
    else
        to->addSpacing(kGroupMargin);
    to->addWidget(m_tail, 0, Qt::AlignVCenter);
    updateGeometry();
}

void MainToolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeRows();
}

bool MainToolbar::event(QEvent *event)
{
    // A group that changed its size (the Fill button shown, texts of another language) asks
    // for a new layout: decide the lines first.
    if (event->type() == QEvent::LayoutRequest)
        arrangeRows();
    return QWidget::event(event);
}

QRect MainToolbar::barRect() const
{
    const int shadow = Elevation::shadowMargin(kElevation);
    return rect().adjusted(shadow, shadow, -shadow, -shadow);
}

void MainToolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = QRectF(barRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    Elevation::paintShadow(painter, bar, Theme::radius, kElevation);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::paper);
    painter.drawRoundedRect(bar, Theme::radius, Theme::radius);
}

} // namespace duvuved
