/*
 * Builds a help button and a popover that holds a bold title, a close button and one rich-text
 * line per zoom key. The help button toggles the popover and the close button hides it. The entry
 * labels are created empty in the constructor and filled by retranslate, which also runs on each
 * language change. The entry count and both text tables in retranslate must therefore match
 * kEntries.
 */
#include "ZoomHelp.h"

#include "base/Messages.h"
#include "base/widgets/Icons.h"
#include "base/widgets/Popover.h"
#include "base/widgets/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace duvuved {

namespace {

constexpr int kHelpFadeMs = 350;
constexpr int kMaxWidth = 320;
constexpr int kEntries = 3;

} // namespace

ZoomHelp::ZoomHelp(const Messages &messages, QWidget *parent)
    : QWidget(parent), m_messages(messages), m_button(new QToolButton(this)),
      m_popover(new Popover(this)), m_title(new QLabel), m_close(new QToolButton)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button);
    m_button->setIcon(Icons::icon(QStringLiteral("help_outline"), Theme::primary));
    m_button->setAutoRaise(true);
    connect(m_button, &QToolButton::clicked, this, &ZoomHelp::togglePopover);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *header = new QHBoxLayout;
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_close->setIcon(Icons::icon(QStringLiteral("close"), Theme::textSecondary, 18));
    m_close->setAutoRaise(true);
    // Stretch 1 lets the title take the spare width, pushing the close button to the right edge.
    header->addWidget(m_title, 1);
    header->addWidget(m_close);
    column->addLayout(header);
    // One line per key: the popover grows up to its maximum width rather than wrap one.
    for (int i = 0; i < kEntries; ++i) {
        auto *entry = new QLabel;
        entry->setTextFormat(Qt::RichText);
        entry->setWordWrap(false);
        // The left margin of 8 indents each entry under the title.
        entry->setContentsMargins(8, 0, 0, 0);
        column->addWidget(entry);
        m_entries.append(entry);
    }
    m_popover->setContent(content);
    m_popover->setPanelMaximumWidth(kMaxWidth);
    m_popover->setFadeDuration(kHelpFadeMs);
    connect(m_close, &QToolButton::clicked, m_popover, &QWidget::hide);
    retranslate();
}

void ZoomHelp::togglePopover()
{
    // A second click on the button while the popover shows closes it instead of reopening it.
    if (m_popover->isVisible()) {
        m_popover->hide();
        return;
    }
    // Below the button, right-aligned to it.
    m_popover->openBelow(m_button, Qt::AlignRight);
}

void ZoomHelp::retranslate()
{
    m_button->setToolTip(m_messages.text(QStringLiteral("zoom.help.tooltip")));
    m_title->setText(m_messages.text(QStringLiteral("zoom.help.title")));
    // The shortcut texts are the same in every language.
    const QString keys[kEntries] = {QStringLiteral("Ctrl + Plus (+)"),
                                    QStringLiteral("Ctrl + Minus (-)"), QStringLiteral("Ctrl + 0")};
    const char *labels[kEntries] = {"zoom.help.zoomIn", "zoom.help.zoomOut", "zoom.help.reset"};
    for (int i = 0; i < kEntries; ++i)
        m_entries[i]->setText(
            QStringLiteral("\u2022&nbsp;&nbsp;<b>%1</b>: %2")
                .arg(m_messages.text(QString::fromLatin1(labels[i])).toHtmlEscaped(),
                     keys[i].toHtmlEscaped()));
    // An open popover is resized so that a longer translation is not clipped.
    if (m_popover->isVisible())
        m_popover->adjustSize();
}

void ZoomHelp::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace duvuved
