/*
 * Provides the header's language button: the menu lists every language, checks the current one,
 * and intercepts clicks and keys to pick one. A choice calls LanguageProvider::changeLanguage and
 * keeps the menu open until changeFinished arrives. While isChanging holds, the button is disabled
 * and a timer drives a turning arc drawn in place of the icon.
 */
#include "LanguageMenu.h"

#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "base/widgets/Icons.h"
#include "base/widgets/Theme.h"

#include <QActionGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace duvuved {

namespace {

// Pixel sizes: the globe icon and the spinner square both fit inside the 34 px square button.
constexpr int kLanguageIconSize = 20;
constexpr int kSpinnerSize = 20;
constexpr int kButtonSize = 34;

} // namespace

LanguageMenu::LanguageMenu(LanguageProvider &language, const Messages &messages, QWidget *parent)
    : QToolButton(parent), m_language(language), m_messages(messages), m_menu(new QMenu(this)),
      m_spinTimer(new QTimer(this))
{
    setAutoRaise(true);
    setAttribute(Qt::WA_Hover);
    setFixedSize(kButtonSize, kButtonSize);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(kLanguageIconSize, kLanguageIconSize));
    // The icon is painted by paintEvent itself, which centres it and swaps it for the spinner
    // during a switch.
    setIcon(Icons::icon(QStringLiteral("language"), Theme::textSecondary, kLanguageIconSize));

    QFont menuFont = m_menu->font();
    menuFont.setPixelSize(qRound(Theme::remPx(0.875)));
    m_menu->setFont(menuFont);
    // Putting the actions in one exclusive group keeps at most one language checked.
    auto *group = new QActionGroup(m_menu);
    for (const Language &entry : LanguageProvider::languages()) {
        QAction *action = m_menu->addAction(entry.name);
        action->setData(entry.code);
        action->setCheckable(true);
        group->addAction(action);
    }
    // Choices are handled here so that the menu stays open until the switch has ended.
    m_menu->installEventFilter(this);
    // Repainting on show and hide refreshes the darker background that paintEvent draws while the
    // menu is open.
    connect(m_menu, &QMenu::aboutToShow, this, qOverload<>(&QWidget::update));
    connect(m_menu, &QMenu::aboutToHide, this, qOverload<>(&QWidget::update));

    // A 16 ms tick with 12 degrees per step turns the arc once every 30 ticks, about 480 ms.
    m_spinTimer->setInterval(16);
    connect(m_spinTimer, &QTimer::timeout, this, [this] {
        m_spinAngle = (m_spinAngle + 12) % 360;
        update();
    });

    connect(this, &QToolButton::clicked, this, &LanguageMenu::openMenu);
    connect(&m_language, &LanguageProvider::currentLocaleChanged, this,
            &LanguageMenu::updateChecks);
    connect(&m_language, &LanguageProvider::isChangingChanged, this, &LanguageMenu::updateChanging);
    // The menu is closed only when this button started the switch, so a switch begun elsewhere
    // does not close it.
    connect(&m_language, &LanguageProvider::changeFinished, this, [this] {
        if (m_closeWhenFinished) {
            m_closeWhenFinished = false;
            m_menu->close();
        }
    });

    // Brings checks, enabled state and tooltip in line with the provider's state at construction
    // time.
    updateChecks();
    updateChanging();
    retranslate();
}

// On a language change the tooltip and accessible name are re-read before the base class handles
// the event.
void LanguageMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QToolButton::changeEvent(event);
}

void LanguageMenu::retranslate()
{
    const QString tooltip = m_messages.text(QStringLiteral("language.menu.tooltip"));
    setToolTip(tooltip);
    setAccessibleName(tooltip);
}

// No menu opens during a switch. The checks are refreshed first; the menu's right edge is then
// aligned with the button's, just below it. Example: a right edge at x 500 and a menu 160 px wide
// put its left edge at 340.
void LanguageMenu::openMenu()
{
    if (m_language.isChanging())
        return;
    updateChecks();
    const QPoint bottomRight = mapToGlobal(QPoint(width(), height()));
    m_menu->popup(bottomRight - QPoint(m_menu->sizeHint().width(), 0));
}

// Picking the language already active only closes the menu; any other pick sets the close flag and
// starts the switch, leaving the menu open.
void LanguageMenu::choose(QAction *action)
{
    if (m_language.isChanging())
        return;
    const QString code = action->data().toString();
    if (code == m_language.currentLocale()) {
        m_menu->close();
        return;
    }
    m_closeWhenFinished = true;
    m_language.changeLanguage(code);
}

// Only the menu's events are handled. A left-button release over an action, or Return, Enter or
// Space on the active one, becomes a choice. Returning true swallows the event, so QMenu neither
// triggers the action nor closes. Anything else returns false and the menu behaves normally.
bool LanguageMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_menu)
        return QToolButton::eventFilter(watched, event);
    QAction *chosen = nullptr;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            chosen = m_menu->actionAt(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            chosen = m_menu->activeAction();
    }
    // This check rejects a null pick, such as a release over a gap, and any action the menu does
    // not hold.
    if (!chosen || !m_menu->actions().contains(chosen))
        return false;
    choose(chosen);
    return true;
}

// The action whose code equals the current locale is checked; if no code matches, none is checked.
void LanguageMenu::updateChecks()
{
    const QString current = m_language.currentLocale();
    for (QAction *action : m_menu->actions())
        action->setChecked(action->data().toString() == current);
}

// The angle is reset at each start so every spinner begins from the same position.
void LanguageMenu::updateChanging()
{
    const bool changing = m_language.isChanging();
    setEnabled(!changing);
    if (changing) {
        m_spinAngle = 0;
        m_spinTimer->start();
    } else {
        m_spinTimer->stop();
    }
    update();
}

// The button is drawn entirely here: an optional round highlight, then either the centred icon or,
// during a switch, the spinner.
void LanguageMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the antialiased ellipse inside the widget's bounds.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    // A round background under the pointer, a little darker while pressed or open.
    const bool open = m_menu->isVisible();
    // There is no highlight while disabled, so the button looks inert for the whole switch.
    if (isEnabled() && (underMouse() || isDown() || open)) {
        const int alpha = (isDown() || open) ? 30 : 10;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, alpha));
        painter.drawEllipse(box);
    }

    if (!m_language.isChanging()) {
        const QPixmap glyph = icon().pixmap(iconSize(), devicePixelRatioF());
        QRectF target{QPointF(), QSizeF(iconSize())};
        target.moveCenter(box.center());
        painter.drawPixmap(target.toRect(), glyph);
        return;
    }

    // An indeterminate spinner: a three-quarter arc that turns.
    QPen pen(Theme::primary, 2.5);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal inset = pen.widthF() / 2;
    QRectF arc(0, 0, kSpinnerSize, kSpinnerSize);
    arc.moveCenter(box.center());
    arc.adjust(inset, inset, -inset, -inset);
    // Qt measures angles in sixteenths of a degree, counter-clockwise, so the negated start makes
    // the arc turn clockwise as m_spinAngle grows; the 270-degree span leaves a quarter gap.
    painter.drawArc(arc, -m_spinAngle * 16, 270 * 16);
}

} // namespace duvuved
