#include "AnalysisCanvas.h"

#include "CanvasColors.h"
#include "ImageLayer.h"
#include "ImageProvider.h"
#include "LayerKeyEvent.h"
#include "LayerMouseEvent.h"
#include "Navigator.h"
#include "PhotoLoadingBadge.h"
#include "RotationControl.h"
#include "ViewInput.h"
#include "ZoomProvider.h"
#include "base/widgets/TextFieldFocus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <optional>

namespace duvuved {

namespace {

int buttonBits(Qt::MouseButtons buttons)
{
    int bits = 0;
    if (buttons & Qt::LeftButton)
        bits |= 1;
    if (buttons & Qt::RightButton)
        bits |= 2;
    if (buttons & Qt::MiddleButton)
        bits |= 4;
    return bits;
}

LayerMouseEvent layerEvent(const QWidget &surface, const QMouseEvent &event)
{
    // Window pixels, derived from the widget position so synthetic events agree too.
    const QPointF client = surface.mapTo(surface.window(), event.position());
    return LayerMouseEvent{client.x(),
                           client.y(),
                           buttonBits(event.buttons()),
                           event.modifiers().testFlag(Qt::ShiftModifier),
                           event.modifiers().testFlag(Qt::AltModifier),
                           event.modifiers().testFlag(Qt::ControlModifier)};
}

} // namespace

AnalysisCanvas::AnalysisCanvas(const Messages &messages, ImageProvider &image, ZoomProvider &zoom,
                               QWidget *parent)
    : QWidget(parent), m_image(image)
{
    // The canvas paints every pixel itself; nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(100, 100);

    m_layers = new LayerSystem(image, zoom, *this, this);
    m_viewInput = new ViewInput(
        zoom, image, [this] { return mapping(); }, this);
    connect(m_viewInput, &ViewInput::cursorChanged, this, &AnalysisCanvas::applyCursor);
    connect(&zoom, &ZoomProvider::zoomLevelChanged, this, &AnalysisCanvas::followPointerSoon);
    connect(&zoom, &ZoomProvider::panOffsetChanged, this, &AnalysisCanvas::followPointerSoon);
    m_rotation = new RotationControl(messages, image, this);
    m_navigator = new Navigator(messages, image, zoom, nullptr);
    m_navigator->keepClearOf(m_rotation);
    new PhotoLoadingBadge(messages, image, this);
    // Moving onto the floating panel leaves the surface.
    m_rotation->installEventFilter(this);

    m_image.setWindowSizeSource([this] { return QSizeF(window()->size()); });
    // While a photo decodes, the memory of its first frame is readied on the worker.
    connect(&image, &ImageProvider::loadingChanged, this, [this](bool loading) {
        const double ratio = devicePixelRatioF();
        if (loading)
            m_layers->photoFrames().prepareSpare(QSize(int(std::ceil(width() * ratio)),
                                                       int(std::ceil(height() * ratio))));
    });
    connect(m_layers, &LayerSystem::redrawRequested, this, qOverload<>(&QWidget::update));
    connect(m_layers, &LayerSystem::redrawAreaRequested, this,
            qOverload<const QRegion &>(&QWidget::update));
    attachToWindow();
}

AnalysisCanvas::~AnalysisCanvas()
{
    m_image.setWindowSizeSource({});
    // The navigator lives in the window, not in the canvas.
    delete m_navigator;
}

void AnalysisCanvas::setLayerInputs(const LayerSystem::Inputs &inputs)
{
    m_layers->setInputs(inputs);
    updateRotationConditions();
}

void AnalysisCanvas::setSelectionState(bool locked, bool busy)
{
    m_selectionLocked = locked;
    m_selectionBusy = busy;
    updateRotationConditions();
}

void AnalysisCanvas::updateRotationConditions()
{
    const LayerSystem::Inputs &inputs = m_layers->inputs();
    m_rotation->setConditions(inputs.mode, inputs.step, m_selectionLocked, m_selectionBusy);
}

QSize AnalysisCanvas::pixelSize() const
{
    const auto &info = m_image.imageInfo();
    if (info && info->width > 0 && info->height > 0)
        return QSize(info->width, info->height);
    return kDefaultSurfaceSize;
}

QRectF AnalysisCanvas::displayedRect() const
{
    return QRectF(QPointF(mapTo(window(), QPoint(0, 0))), QSizeF(size()));
}

void AnalysisCanvas::setSurfaceCursor(Qt::CursorShape shape)
{
    m_layerCursor = shape;
    applyCursor();
}

void AnalysisCanvas::applyCursor()
{
    const std::optional<Qt::CursorShape> view = m_viewInput->cursor();
    const Qt::CursorShape shape = view.value_or(m_layerCursor);
    if (cursor().shape() != shape)
        setCursor(shape);
}

SurfaceMapping AnalysisCanvas::mapping() const
{
    return SurfaceMapping{QSizeF(pixelSize()), QRectF(rect())};
}

void AnalysisCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The photo's cached pixels cover the whole widget, bands included; otherwise the
    // cleared surface shows the background.
    const auto *photo = m_layers->layerAs<ImageLayer>(LayerName::Image);
    if (!photo || !photo->isEnabled() || !photo->state().image)
        painter.fillRect(rect(), canvasBackgroundColor());
    const SurfaceMapping map = mapping();
    // The surface clips what the layers draw, as a pixel buffer would.
    painter.setClipRect(map.shownRect());
    painter.setTransform(map.surfaceToBox());
    m_layers->render(painter);
}

void AnalysisCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    m_pointerInside = true;
    m_lastClientPos = mapTo(window(), event->position());
    if (m_viewInput->press(*event))
        return;
    m_heldButtons = event->buttons();
    m_lastModifiers = event->modifiers();
    m_layers->handleMouseDown(layerEvent(*this, *event));
}

void AnalysisCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const bool inside = rect().contains(event->position().toPoint());
    // A pan goes on wherever the pointer goes while its button is held.
    if (m_viewInput->move(*event)) {
        m_lastClientPos = mapTo(window(), event->position());
        return;
    }
    if (!inside) {
        // While a button is held the widget keeps the pointer; leaving still ends the press.
        if (m_pointerInside)
            pointerLeft();
        return;
    }
    m_pointerInside = true;
    m_lastClientPos = mapTo(window(), event->position());
    m_heldButtons = event->buttons();
    m_lastModifiers = event->modifiers();
    m_layers->handleMouseMove(layerEvent(*this, *event));
}

void AnalysisCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    const bool inside = rect().contains(event->position().toPoint());
    if (m_viewInput->release(*event)) {
        // A pan that ended outside the surface has left it.
        if (!inside && m_pointerInside)
            pointerLeft();
        return;
    }
    if (!m_pointerInside || !inside)
        return;
    m_lastClientPos = mapTo(window(), event->position());
    m_heldButtons = event->buttons();
    m_lastModifiers = event->modifiers();
    m_layers->handleMouseUp(layerEvent(*this, *event));
}

void AnalysisCanvas::wheelEvent(QWheelEvent *event)
{
    if (m_viewInput->wheel(*event))
        event->accept();
    else
        event->ignore();
}

void AnalysisCanvas::followPointerSoon()
{
    // Once the view has settled: a zoom about the pointer changes zoom and pan one after the
    // other, and Ctrl+0 too.
    if (m_followPending)
        return;
    m_followPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_followPending = false;
            followPointer();
        },
        Qt::QueuedConnection);
}

void AnalysisCanvas::followPointer()
{
    // A pan by drag keeps the photo under the pointer: nothing moved under it.
    if (!m_pointerInside || m_viewInput->isPanning())
        return;
    m_layers->handleMouseMove(LayerMouseEvent{
        m_lastClientPos.x(), m_lastClientPos.y(), buttonBits(m_heldButtons),
        m_lastModifiers.testFlag(Qt::ShiftModifier), m_lastModifiers.testFlag(Qt::AltModifier),
        m_lastModifiers.testFlag(Qt::ControlModifier)});
}

void AnalysisCanvas::enterEvent(QEnterEvent *event)
{
    m_pointerInside = true;
    QWidget::enterEvent(event);
}

void AnalysisCanvas::leaveEvent(QEvent *event)
{
    if (m_pointerInside)
        pointerLeft();
    QWidget::leaveEvent(event);
}

void AnalysisCanvas::pointerLeft()
{
    m_pointerInside = false;
    m_heldButtons = Qt::NoButton;
    m_layers->handlePointerLeave(
        LayerMouseEvent{m_lastClientPos.x(), m_lastClientPos.y(), 0, false, false, false});
}

bool AnalysisCanvas::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        attachToWindow();
    if (event->type() == QEvent::NativeGesture &&
        m_viewInput->pinch(*static_cast<QNativeGestureEvent *>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void AnalysisCanvas::attachToWindow()
{
    QWidget *current = window();
    if (current == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = current;
    m_window->installEventFilter(this);
    // The navigator floats over the whole window, side panel and toolbar included.
    if (m_navigator && !m_navigatorHost)
        m_navigator->attachToWindow(m_window);
}

void AnalysisCanvas::setNavigatorHost(QWidget *host)
{
    m_navigatorHost = host;
    if (m_navigator)
        m_navigator->attachToWindow(host ? host : m_window);
}

bool AnalysisCanvas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_rotation && event->type() == QEvent::Enter && m_pointerInside) {
        pointerLeft();
        return false;
    }
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Keys typed into a text field are left to it.
            if (!textFieldHasFocus(m_window) && filterWindowKey(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::WindowDeactivate:
            m_viewInput->cancelSpace();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool AnalysisCanvas::filterWindowKey(QKeyEvent *key)
{
    const bool press = key->type() == QEvent::KeyPress;
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
        // Held over the photo, the space bar readies a pan; pressed and let go without a drag,
        // it is the plain key the layers know (it closes a polygon).
        if (m_viewInput->isSpaceHeld()) {
            if (!press && !key->isAutoRepeat() && !m_viewInput->spaceReleased())
                m_layers->handleKeyDown(LayerKeyEvent::fromQt(*key));
            key->accept();
            return true;
        }
        if (press && !key->isAutoRepeat() && m_pointerInside && m_image.hasImage()) {
            m_viewInput->spacePressed();
            key->accept();
            return true;
        }
    }
    // Every other key of the window goes to the layers.
    if (press && m_layers->handleKeyDown(LayerKeyEvent::fromQt(*key))) {
        key->accept();
        return true;
    }
    return false;
}

} // namespace duvuved
