#pragma once

#include "DrawingSurface.h"
#include "LayerSystem.h"
#include "Navigator.h"
#include "SurfaceMapping.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace duvuved {

class ImageProvider;
class Messages;
class RotationControl;
class ViewInput;
class ZoomProvider;

// The drawing surface on which all analysis happens: W × H surface pixels (the fitted photo
// size, 800 × 600 before any photo) shown contain-fit and centred on the "#f0f0f0" background,
// painted straight onto the widget so the photo is sharp at any size. It hosts the layer
// system, feeds it the mouse and the window's keys, and carries the rotation control and the
// navigator above it. The view gestures (wheel, pinch, middle-button and space-bar drags) come
// before the layers; after every change of the view, the layers hear of the pointer again
// where it now stands over the photo, so a drag in progress follows it at once.
class AnalysisCanvas : public QWidget, public DrawingSurface
{
    Q_OBJECT
public:
    static constexpr QSize kDefaultSurfaceSize{800, 600};

    AnalysisCanvas(const Messages &messages, ImageProvider &image, ZoomProvider &zoom,
                   QWidget *parent = nullptr);
    ~AnalysisCanvas() override;

    LayerSystem &layerSystem() { return *m_layers; }
    RotationControl &rotationControl() { return *m_rotation; }
    Navigator &navigator() { return *m_navigator; }
    ViewInput &viewInput() { return *m_viewInput; }
    // The widget the navigator floats in, covering the whole window (side panel and toolbar
    // included); by default the canvas's top-level window.
    void setNavigatorHost(QWidget *host);

    // Mode and step (and what else the layer table reads) from the workflow.
    void setLayerInputs(const LayerSystem::Inputs &inputs);
    // Selection flags the rotation control reads: locked, and being dragged or drawn.
    void setSelectionState(bool locked, bool busy);

    // DrawingSurface
    QSize pixelSize() const override;
    QRectF displayedRect() const override;
    void setSurfaceCursor(Qt::CursorShape shape) override;

    // Surface pixels ↔ widget pixels.
    SurfaceMapping mapping() const;

    QSize sizeHint() const override { return QSize(800, 600); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attachToWindow();
    void pointerLeft();
    void applyCursor();
    bool filterWindowKey(QKeyEvent *key);
    // The view changed under a still pointer: the layers get a move where it stands now.
    void followPointerSoon();
    void followPointer();
    void updateRotationConditions();

    ImageProvider &m_image;
    LayerSystem *m_layers;
    RotationControl *m_rotation;
    ViewInput *m_viewInput;
    QPointer<Navigator> m_navigator; // a child of the window, which may go first
    QWidget *m_window = nullptr;
    QPointer<QWidget> m_navigatorHost;
    bool m_pointerInside = false;
    QPointF m_lastClientPos;
    Qt::MouseButtons m_heldButtons;
    Qt::KeyboardModifiers m_lastModifiers;
    Qt::CursorShape m_layerCursor = Qt::ArrowCursor;
    bool m_followPending = false;
    bool m_selectionLocked = false;
    bool m_selectionBusy = false;
};

} // namespace duvuved
