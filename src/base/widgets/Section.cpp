/*
 * Builds a collapsible card: a clickable header row (optional glyph, title, completion check,
 * optional extra widget, chevron) above a body frame holding one replaceable content widget. The
 * body starts hidden. setExpanded shows or hides it and emits expandedChanged, while a header
 * activation goes through toggleByUser, which also emits toggled, so listeners can tell a user's
 * toggle from a programmatic one. Each setter that affects the header calls refreshHeader to
 * redraw the icon, check and chevron.
 */
#include "Section.h"

#include "Elevation.h"
#include "Icons.h"
#include "SectionHeader.h"
#include "Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace duvuved {

namespace {
constexpr int kHeaderIconSize = 22;
constexpr int kShadow = 1;
} // namespace

Section::Section(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    const int m = Elevation::shadowMargin(kShadow);
    // Only the bottom margin leaves room for the shadow; the other sides keep 1 px, matching the
    // card rectangle painted in paintEvent.
    column->setContentsMargins(1, 1, 1, m);
    column->setSpacing(0);

    m_header = new SectionHeader(this);
    m_headerRow = new QHBoxLayout(m_header);
    m_headerRow->setContentsMargins(16, 12, 12, 12);
    m_headerRow->setSpacing(8);
    m_icon = new QLabel(m_header);
    m_icon->setFixedSize(kHeaderIconSize, kHeaderIconSize);
    m_title = new QLabel(m_header);
    m_title->setTextFormat(Qt::PlainText);
    QFont f = m_title->font();
    f.setPixelSize(16);
    f.setWeight(QFont::Medium);
    m_title->setFont(f);
    m_check = new QLabel(m_header);
    m_check->setFixedSize(18, 18);
    m_check->setPixmap(Icons::pixmap(QStringLiteral("check_circle"), Theme::success, 18));
    m_check->hide();
    m_chevron = new QLabel(m_header);
    m_chevron->setFixedSize(24, 24);
    m_headerRow->addWidget(m_icon);
    m_headerRow->addWidget(m_title, 1);
    m_headerRow->addWidget(m_check);
    m_headerRow->addWidget(m_chevron);
    column->addWidget(m_header);

    m_bodyFrame = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_bodyFrame);
    m_bodyLayout->setContentsMargins(16, 0, 16, 16);
    m_bodyFrame->hide();
    column->addWidget(m_bodyFrame);

    connect(m_header, &SectionHeader::activated, this, &Section::toggleByUser);
    refreshHeader();
}

QString Section::title() const
{
    return m_title->text();
}

void Section::setTitle(const QString &title)
{
    m_title->setText(title);
    // The header is the clickable part, so it carries the title as its accessible name.
    m_header->setAccessibleName(title);
}

void Section::setGlyph(const QString &glyph)
{
    m_glyph = glyph;
    refreshHeader();
}

void Section::setCompleted(bool completed)
{
    m_completed = completed;
    refreshHeader();
}

void Section::setIconColor(const std::optional<QColor> &color)
{
    m_iconColor = color;
    refreshHeader();
}

void Section::setExpanded(bool expanded)
{
    // Setting the current state again does nothing and emits no signal.
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_bodyFrame->setVisible(expanded);
    refreshHeader();
    Q_EMIT expandedChanged(expanded);
}

void Section::toggleByUser()
{
    setExpanded(!m_expanded);
    // toggled comes after expandedChanged, which setExpanded has already emitted for this flip.
    Q_EMIT toggled(m_expanded);
}

void Section::setContent(QWidget *content)
{
    if (content == m_content)
        return;
    delete m_content;
    m_content = content;
    if (content)
        m_bodyLayout->addWidget(content);
}

QWidget *Section::takeContent()
{
    QWidget *content = m_content;
    m_content = nullptr;
    if (content) {
        m_bodyLayout->removeWidget(content);
        // Detached without deletion: the caller owns the returned widget, and null comes back when
        // there is no content.
        content->setParent(nullptr);
    }
    return content;
}

void Section::setHeaderWidget(QWidget *widget)
{
    if (widget == m_headerWidget)
        return;
    delete m_headerWidget;
    m_headerWidget = widget;
    if (widget)
        m_headerRow->insertWidget(m_headerRow->indexOf(m_chevron), widget);
}

QWidget *Section::header() const
{
    return m_header;
}

void Section::refreshHeader()
{
    const qreal dpr = devicePixelRatioF();
    if (!m_glyph.isEmpty()) {
        // An explicit icon colour wins; otherwise a completed section shows its icon in the
        // success colour.
        const QColor color =
            m_iconColor.value_or(m_completed ? Theme::success : Theme::textPrimary);
        m_icon->setPixmap(Icons::pixmap(m_glyph, color, kHeaderIconSize, dpr));
    } else {
        m_icon->clear();
    }
    m_icon->setVisible(!m_glyph.isEmpty());
    m_check->setVisible(m_completed);
    m_chevron->setPixmap(
        Icons::pixmap(m_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                      Theme::textSecondary, 24, dpr));
}

void Section::paintEvent(QPaintEvent *)
{
    // A paper card with a light shadow, as every expandable panel of the program.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int m = Elevation::shadowMargin(kShadow);
    // Same insets as the layout margins: 1 px on three sides and the shadow margin at the bottom.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -m);
    Elevation::paintShadow(painter, card, Theme::radius, kShadow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::paper);
    painter.drawRoundedRect(card, Theme::radius, Theme::radius);
}

} // namespace duvuved
