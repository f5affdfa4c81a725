#include "MainToolbar.h"

#include "ToolbarCounterGroup.h"
#include "ToolbarDivider.h"
#include "ToolbarFileGroup.h"
#include "ToolbarModeGroup.h"
#include "UndoRedoButtons.h"
#include "app/widgets/Elevation.h"
#include "app/widgets/Theme.h"
#include "canvas/ZoomControls.h"
#include "canvas/ZoomHelp.h"

#include <QHBoxLayout>
#include <QPainter>

namespace duvuved {

namespace {

constexpr int kElevation = 1;
constexpr int kPadding = Theme::spacing;
constexpr int kGroupMargin = 16;
constexpr int kDividerMargin = Theme::spacing;

} // namespace

MainToolbar::MainToolbar(const Messages &messages, ImageProvider &image, ZoomProvider &zoom,
                         const GridProvider &grid, const CategoryProvider &categories,
                         SpecimenProvider &specimens, HistoryTarget &history,
                         GridEvents &gridEvents, QWidget *parent)
    : QWidget(parent), m_file(new ToolbarFileGroup(messages, image, this)),
      m_mode(new ToolbarModeGroup(messages, specimens, this)),
      m_counters(new ToolbarCounterGroup(messages, specimens, grid, categories, gridEvents, this)),
      m_zoomControls(new ZoomControls(messages, zoom, image, this)),
      m_zoomHelp(new ZoomHelp(messages, this)),
      m_undoRedo(new UndoRedoButtons(messages, history, this))
{
    setObjectName(QStringLiteral("mainToolbar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const int shadow = Elevation::shadowMargin(kElevation);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(shadow + kPadding, shadow + kPadding, shadow + kPadding,
                            shadow + kPadding);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignVCenter);

    row->addWidget(m_file, 0, Qt::AlignVCenter);
    row->addSpacing(kGroupMargin + kDividerMargin);
    row->addWidget(new ToolbarDivider(this));
    row->addSpacing(kDividerMargin);
    row->addWidget(m_mode, 0, Qt::AlignVCenter);
    row->addSpacing(kGroupMargin + kDividerMargin);
    row->addWidget(new ToolbarDivider(this));
    row->addSpacing(kDividerMargin);
    row->addWidget(m_counters, 1, Qt::AlignVCenter);
    row->addSpacing(kGroupMargin);
    row->addWidget(m_zoomControls, 0, Qt::AlignVCenter);
    row->addWidget(m_zoomHelp, 0, Qt::AlignVCenter);
    row->addSpacing(Theme::spacing);
    row->addWidget(m_undoRedo, 0, Qt::AlignVCenter);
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
