/*
 * A hint widget laid over its host while no photo is shown. The constructor builds a column of
 * icon, open button and two labels, and forwards the button's click as openRequested. follow hides
 * the hint whenever the image provider has a photo; otherwise it raises and places the hint. place
 * centres the hint in the host minus a margin. The event filter on the host re-places it on each
 * resize, retranslate resets the texts, and showEvent redraws the icon for the current screen.
 */
#include "EmptyCanvasHint.h"

#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Icons.h"
#include "base/widgets/ThemedLabel.h"
#include "base/widgets/WindowKeys.h"
#include "canvas/ImageProvider.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace duvuved {

namespace {

// Icon side in device-independent pixels, scaled by the screen ratio when drawn.
constexpr int kIconSize = 96;
// Wide enough for the button's text in both languages; narrower only in a narrow canvas.
constexpr int kPreferredWidth = 360;
// Gap kept clear on every side of the host when the hint is placed.
constexpr int kMargin = 16;

} // namespace

EmptyCanvasHint::EmptyCanvasHint(const Messages &messages, const ImageProvider &image,
                                 QWidget *host)
    : QWidget(host), m_messages(messages), m_image(image)
{
    setObjectName(QStringLiteral("emptyCanvasHint"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Theme::spacing);

    m_icon = new QLabel(this);
    m_icon->setAlignment(Qt::AlignCenter);
    // Drawn here before the widget is shown, then again in showEvent, where the screen ratio may
    // differ.
    drawIcon();
    m_open = new ActionButton(ActionButton::Variant::Filled, Theme::primary,
                              QStringLiteral("folder_open"), this);
    m_open->setObjectName(QStringLiteral("openPhoto"));
    m_open->setButtonSize(ActionButton::Size::Large);
    m_drop = makeLabel(Theme::TextRole::Secondary, this);
    m_shortcut = makeLabel(Theme::TextRole::Caption, this);
    for (QLabel *label : {m_drop, m_shortcut})
        label->setAlignment(Qt::AlignCenter);

    column->addWidget(m_icon);
    column->addSpacing(Theme::spacing);
    column->addWidget(m_open, 0, Qt::AlignHCenter);
    column->addSpacing(Theme::spacing / 2);
    column->addWidget(m_drop);
    column->addWidget(m_shortcut);

    connect(m_open, &ActionButton::clicked, this, &EmptyCanvasHint::openRequested);
    connect(&image, &ImageProvider::imageChanged, this, &EmptyCanvasHint::follow);
    // The filter watches the host, so the host's resizes reach eventFilter.
    host->installEventFilter(this);
    retranslate();
    // Called last, after retranslate has set the texts, so the first placement measures the
    // translated content.
    follow();
}

void EmptyCanvasHint::follow()
{
    // A shown hint is raised so it stays above host children created after it.
    setHidden(m_image.hasImage());
    if (!isHidden()) {
        raise();
        place();
    }
}

void EmptyCanvasHint::place()
{
    const QRect area = parentWidget()->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // Takes the larger of kPreferredWidth and the content's width, capped by the area and never
    // below 0. For example, a 300-wide host gives a 268-wide area, so a 250-wide sizeHint yields
    // min(360, 268) = 268.
    const int width = qMax(0, qMin(qMax(kPreferredWidth, sizeHint().width()), area.width()));
    // When the layout supports height-for-width, the height is asked for that width, since content
    // can grow taller as it narrows. Either way it is capped by the area's height.
    const int height = qMin(layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                          : sizeHint().height(),
                            area.height());
    setGeometry(
        QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, QSize(width, height), area));
}

bool EmptyCanvasHint::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the host while the hint is shown re-place it; a hidden hint is placed by
    // follow when it shows again.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        place();
    // The filter never consumes the event, so the host still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void EmptyCanvasHint::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    drawIcon();
}

void EmptyCanvasHint::drawIcon()
{
    // Drawn for the screen it is on, sharp at any scale.
    const qreal ratio = devicePixelRatioF();
    // The pixmap is redrawn only when the ratio has changed or none has been drawn yet.
    if (m_icon->pixmap().devicePixelRatio() != ratio || m_icon->pixmap().isNull())
        m_icon->setPixmap(Icons::pixmap(QStringLiteral("add_photo_alternate"), Theme::textDisabled,
                                        kIconSize, ratio));
}

void EmptyCanvasHint::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void EmptyCanvasHint::retranslate()
{
    m_open->setText(m_messages.text(QStringLiteral("emptyCanvas.open")));
    m_drop->setText(m_messages.text(QStringLiteral("emptyCanvas.drop")));
    // The window's open key as the platform writes it ("Ctrl+O", "⌘O").
    m_shortcut->setText(
        m_messages.text(QStringLiteral("emptyCanvas.shortcut"),
                        {{QStringLiteral("keys"), windowKeyText(WindowCommand::Open)}}));
    // New texts can change the size hint, so a visible hint is placed again.
    if (!isHidden())
        place();
}

} // namespace duvuved
