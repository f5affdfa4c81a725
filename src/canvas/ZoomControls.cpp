/*
 * Builds the zoom row and keeps it in step with the zoom and the photo. The buttons and the slider
 * write the zoom level. refresh runs on each zoom or photo change and on retranslation, and
 * rewrites the label, the enabled states and the slider position from that level.
 */
#include "ZoomControls.h"

#include "ImageProvider.h"
#include "ZoomProvider.h"
#include "base/Messages.h"
#include "base/widgets/Icons.h"
#include "base/widgets/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace duvuved {

namespace {

QString percentText(double zoom)
{
    // Rounds to a whole percent, so 1.234 shows as 123%.
    return QString::number(std::lround(zoom * 100)) + u'%';
}

} // namespace

ZoomControls::ZoomControls(const Messages &messages, ZoomProvider &zoom, ImageProvider &image,
                           QWidget *parent)
    : QWidget(parent), m_messages(messages), m_zoom(zoom), m_image(image),
      m_label(new QLabel(this)), m_out(new QToolButton(this)),
      m_slider(new QSlider(Qt::Horizontal, this)), m_in(new QToolButton(this)),
      m_reset(new QToolButton(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    m_label->setMinimumWidth(45);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette secondary = m_label->palette();
    secondary.setColor(QPalette::WindowText, Theme::textSecondary);
    m_label->setPalette(secondary);

    m_out->setIcon(Icons::icon(QStringLiteral("zoom_out"), Theme::textSecondary));
    m_in->setIcon(Icons::icon(QStringLiteral("zoom_in"), Theme::textSecondary));
    m_reset->setIcon(Icons::icon(QStringLiteral("restart_alt"), Theme::textSecondary));
    for (QToolButton *button : {m_out, m_in, m_reset})
        button->setAutoRaise(true);

    // The slider counts tenths: 5 … 50 is 50 % … 500 % in steps of 10 %.
    m_slider->setRange(5, 50);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    m_slider->setFixedWidth(100);

    row->addWidget(m_label);
    row->addWidget(m_out);
    row->addWidget(m_slider);
    row->addWidget(m_in);
    row->addWidget(m_reset);

    connect(m_out, &QToolButton::clicked, this,
            [this] { m_zoom.setZoomLevel(std::max(m_zoom.zoomLevel() - 0.1, kMinControlZoom)); });
    connect(m_in, &QToolButton::clicked, this, [this] {
        // Likewise clamped at the provider's maximum, so repeated clicks stop there.
        m_zoom.setZoomLevel(std::min(m_zoom.zoomLevel() + 0.1, ZoomProvider::kMaxZoom));
    });
    connect(m_reset, &QToolButton::clicked, this, [this] { m_zoom.resetZoom(); });
    connect(m_slider, &QSlider::valueChanged, this, &ZoomControls::sliderMoved);

    connect(&m_zoom, &ZoomProvider::zoomLevelChanged, this, &ZoomControls::refresh);
    connect(&m_image, &ImageProvider::imageInfoChanged, this, &ZoomControls::refresh);
    connect(&m_image, &ImageProvider::imageChanged, this, &ZoomControls::refresh);
    retranslate();
}

void ZoomControls::sliderMoved(int tenths)
{
    // Each slider value sets the level directly: 13 gives 1.3. While the handle is dragged, a
    // tooltip over its middle shows the percentage.
    m_zoom.setZoomLevel(tenths / 10.0);
    if (m_slider->isSliderDown())
        QToolTip::showText(m_slider->mapToGlobal(QPoint(m_slider->width() / 2, 0)),
                           percentText(tenths / 10.0), m_slider);
}

void ZoomControls::refresh()
{
    const double zoom = m_zoom.zoomLevel();
    const auto &info = m_image.imageInfo();
    // Without image info the label is blank and its tooltip says there is no photo. With it, the
    // tooltip gets the natural width and height as arguments 0 and 1.
    m_label->setText(info ? percentText(zoom) : QString());
    m_label->setToolTip(info ? m_messages.text(QStringLiteral("zoom.label.tooltip"),
                                               {{QStringLiteral("0"), info->naturalWidth},
                                                {QStringLiteral("1"), info->naturalHeight}})
                             : m_messages.text(QStringLiteral("zoom.label.noImage")));
    m_out->setEnabled(zoom > kMinControlZoom);
    m_in->setEnabled(zoom < ZoomProvider::kMaxZoom);
    m_reset->setEnabled(zoom != 1.0);
    // Without the blocker, setValue would fire sliderMoved and write back the rounded tenth,
    // turning a level of 1.26 into 1.3.
    const QSignalBlocker block(m_slider);
    // The level snaps to the nearest tenth and is clamped to the range: 0.25 rests at 5, and 1.26
    // at 13.
    m_slider->setValue(std::clamp(int(std::lround(zoom * 10)), 5, 50));
}

void ZoomControls::retranslate()
{
    m_out->setToolTip(m_messages.text(QStringLiteral("zoom.out.tooltip")));
    m_in->setToolTip(m_messages.text(QStringLiteral("zoom.in.tooltip")));
    m_reset->setToolTip(m_messages.text(QStringLiteral("zoom.reset.tooltip")));
    // refresh runs here too, because the label's tooltip also comes from the messages.
    refresh();
}

void ZoomControls::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace duvuved
