/*
 * Paints the collapsed panel's round step badge and turns a left click released over it, or Space,
 * Return or Enter while it has focus, into clicked(). lookFor() maps a step and mode to an icon
 * and colour, which the owner passes to setLook(); paintEvent draws from m_look, m_hovered and
 * focus alone. All geometry derives from the constants below: the disc is centred in a square that
 * leaves room on every side for the larger of the halo and the level-2 shadow.
 */
#include "StepBadge.h"

#include "base/widgets/Badge.h"
#include "base/widgets/Elevation.h"
#include "base/widgets/Icons.h"
#include "base/widgets/Theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace duvuved {

namespace {
constexpr int kIcon = 24;
constexpr int kPadding = 8;
constexpr int kRing = 2;
constexpr int kHalo = 4; // the hover halo reaches this far beyond the disc
// 24 + 2 × 8 + 2 × 2 = 44 px across, ring included.
constexpr int kDisc = kIcon + 2 * kPadding + 2 * kRing;
constexpr int kShadowLevel = 2;
} // namespace

StepBadge::StepBadge(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Starts with the Initial look, a disabled camera, until the owner calls setLook().
    m_look = lookFor(WorkflowStep::Initial, AnalysisMode::Categories);

    m_marker = new Badge(this);
    m_marker->setGlyph(QStringLiteral("menu_open"));
    m_marker->setDiameter(qRound(Theme::remPx(0.9)) + 4);
    m_marker->setColor(Theme::primary);
    m_marker->setTextColor(Qt::white);
    // The marker overlaps the disc's top-right corner by 6 px; the badge's own rectangle
    // leaves room for the halo and the shadow around the disc.
    m_marker->attachTo(this, 6 - (sizeHint().width() - kDisc) / 2);
    resize(sizeHint());
}

StepBadge::~StepBadge()
{
    // m_marker is a QPointer, so if the marker is already gone this deletes null and does nothing.
    delete m_marker;
}

StepBadge::Look StepBadge::lookFor(WorkflowStep step, AnalysisMode mode)
{
    const QColor disabled = Theme::textDisabled;
    const auto glyph = [](const char *name) { return QString::fromLatin1(name); };
    // Initial shows the disabled camera in every mode. A step with no case under the mode falls
    // through to the camera in the primary text colour, e.g. Fauna at ScaleCalibrated.
    if (step == WorkflowStep::Initial)
        return {glyph("photo_camera"), disabled};
    switch (mode) {
    case AnalysisMode::Categories:
        switch (step) {
        case WorkflowStep::ImageLoaded:
            return {glyph("lock_outline"), Theme::primary};
        case WorkflowStep::AreaSelected:
        case WorkflowStep::AreaLocked:
            return {glyph("grid_on"), Theme::primary};
        case WorkflowStep::GridConfigured:
        case WorkflowStep::AnalysisComplete:
            return {glyph("category"), Theme::primary};
        default:
            break;
        }
        break;
    case AnalysisMode::Fauna:
        switch (step) {
        case WorkflowStep::ImageLoaded:
        case WorkflowStep::SpeciesSelected:
            return {glyph("gps_fixed"), Theme::primary};
        case WorkflowStep::AnalysisComplete:
            return {glyph("check_circle"), Theme::success};
        default:
            break;
        }
        break;
    case AnalysisMode::Flora:
        switch (step) {
        case WorkflowStep::ImageLoaded:
            return {glyph("straighten"), Theme::primary};
        case WorkflowStep::ScaleCalibrated:
        case WorkflowStep::FloraSpeciesSelected:
            return {glyph("highlight_alt"), Theme::primary};
        case WorkflowStep::AnalysisComplete:
            return {glyph("check_circle"), Theme::success};
        default:
            break;
        }
        break;
    }
    return {glyph("photo_camera"), Theme::textPrimary};
}

void StepBadge::setLook(const Look &look)
{
    // An equal look skips the repaint.
    if (look == m_look)
        return;
    m_look = look;
    update();
}

QSize StepBadge::sizeHint() const
{
    // The margin is at least kHalo, so the side is at least 44 + 2 × 4 = 52 px; a deeper shadow
    // margin widens it.
    const int side = kDisc + 2 * qMax(kHalo, Elevation::shadowMargin(kShadowLevel));
    return {side, side};
}

QRectF StepBadge::discRect() const
{
    const QPointF c = QRectF(rect()).center();
    return QRectF(c.x() - kDisc / 2.0, c.y() - kDisc / 2.0, kDisc, kDisc);
}

void StepBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = discRect();
    if (m_hovered) {
        painter.setPen(Qt::NoPen);
        // Drawn first so the shadow and the disc cover its inner part, leaving a faint 4 px ring
        // around the disc; the alpha is 0.08 × 255 ≈ 20.
        painter.setBrush(QColor(25, 118, 210, qRound(0.08 * 255)));
        painter.drawEllipse(disc.adjusted(-kHalo, -kHalo, kHalo, kHalo));
    }
    Elevation::paintShadow(painter, disc, kDisc / 2.0, kShadowLevel);
    painter.setPen(QPen(Theme::primary, kRing));
    painter.setBrush(Theme::paper);
    // A 2 px pen straddles its path, so insetting by half the pen keeps the ring inside the 44 px
    // disc.
    painter.drawEllipse(disc.adjusted(kRing / 2.0, kRing / 2.0, -kRing / 2.0, -kRing / 2.0));
    if (hasFocus()) {
        painter.setPen(QPen(Theme::primaryLight, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The focus outline sits 2 px outside the disc, within the halo's reach.
        painter.drawEllipse(disc.adjusted(-2, -2, 2, 2));
    }
    // Centres the 24 px icon on the disc: its top-left is the centre minus 12 px on both axes.
    const QRect icon(disc.center().toPoint() - QPoint(kIcon / 2, kIcon / 2), QSize(kIcon, kIcon));
    painter.drawPixmap(icon, Icons::pixmap(m_look.glyph, m_look.color, kIcon, devicePixelRatioF()));
}

void StepBadge::mouseReleaseEvent(QMouseEvent *event)
{
    // Emits only if the release lands inside the widget, so dragging off before releasing cancels
    // the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

void StepBadge::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        Q_EMIT clicked();
        // Activation keys are consumed; all other keys go to QWidget.
        return;
    }
    QWidget::keyPressEvent(event);
}

void StepBadge::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void StepBadge::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

} // namespace duvuved
