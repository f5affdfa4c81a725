/*
 * Builds the foot of the expanded side panel: a progress caption, an unsaved-changes line, the
 * Save and Load buttons, and a refusal reason. setProgress caches the mode and count and
 * re-derives every text through retranslate. setCanSave and setUnsaved toggle their widgets
 * directly. The getters read texts and visibility back from the labels. paintEvent paints the
 * paper background and a 1 px top divider, which the layout's 17 px top margin leaves room for.
 */
#include "PanelFooter.h"

#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/LabelMargins.h"
#include "base/widgets/Theme.h"
#include "base/widgets/WindowKeys.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace duvuved {

PanelFooter::PanelFooter(const Messages &messages, QWidget *parent)
    : QWidget(parent), m_messages(messages)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 17, 16, 16); // 1 px of it is the top border
    column->setSpacing(0);

    m_caption = new QLabel(this);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setWordWrap(true);
    QFont small = m_caption->font();
    small.setPixelSize(qRound(Theme::remPx(0.75)));
    m_caption->setFont(small);
    // This palette copy is reused: the unsaved line takes the same secondary colour, and the
    // reason line takes it recoloured to the error colour.
    QPalette p = m_caption->palette();
    p.setColor(QPalette::WindowText, Theme::textSecondary);
    m_caption->setPalette(p);
    column->addWidget(m_caption);

    m_unsaved = new QLabel(this);
    m_unsaved->setObjectName(QStringLiteral("unsavedChanges"));
    m_unsaved->setAlignment(Qt::AlignCenter);
    // The unsaved line uses an italic copy of the small caption font.
    QFont quiet = small;
    quiet.setItalic(true);
    m_unsaved->setFont(quiet);
    m_unsaved->setPalette(p);
    setLabelMargins(m_unsaved, QMargins(0, 4, 0, 0));
    // Hidden until setUnsaved(true).
    m_unsaved->hide();
    column->addWidget(m_unsaved);
    column->addSpacing(16);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    m_save = new ActionButton(ActionButton::Variant::Filled, Theme::primary, QStringLiteral("save"),
                              this);
    m_save->setFullWidth(true);
    m_load = new ActionButton(ActionButton::Variant::Outlined, Theme::primary,
                              QStringLiteral("upload"), this);
    m_load->setFullWidth(true);
    // Equal stretch factors split the row evenly between the two buttons.
    buttons->addWidget(m_save, 1);
    buttons->addWidget(m_load, 1);
    column->addLayout(buttons);

    m_reason = new QLabel(this);
    m_reason->setAlignment(Qt::AlignCenter);
    m_reason->setWordWrap(true);
    m_reason->setFont(small);
    // The caption and unsaved labels already hold their own palettes, so recolouring p here
    // affects only the reason line.
    p.setColor(QPalette::WindowText, Theme::error);
    m_reason->setPalette(p);
    setLabelMargins(m_reason, QMargins(0, 8, 0, 0));
    // Hidden until saving is refused with a reason.
    m_reason->hide();
    column->addWidget(m_reason);

    connect(m_save, &ActionButton::clicked, this, &PanelFooter::saveRequested);
    connect(m_load, &ActionButton::clicked, this, &PanelFooter::loadRequested);
    retranslate();
}

void PanelFooter::setProgress(AnalysisMode mode, int count)
{
    // An unchanged mode and count skip retranslating.
    if (mode == m_mode && count == m_count)
        return;
    m_mode = mode;
    m_count = count;
    retranslate();
}

void PanelFooter::setCanSave(bool canSave, const QString &reason)
{
    m_canSave = canSave;
    m_save->setEnabled(canSave);
    // The reason shows only when saving is refused and a reason is given; a refusal with an empty
    // reason just disables the button.
    m_reason->setText(canSave ? QString() : reason);
    m_reason->setVisible(!canSave && !reason.isEmpty());
}

void PanelFooter::setUnsaved(bool unsaved)
{
    m_unsaved->setVisible(unsaved);
}

bool PanelFooter::showsUnsaved() const
{
    // isHidden reflects the explicit flag even while the footer itself is off screen, where
    // isVisible would be false.
    return !m_unsaved->isHidden();
}

QString PanelFooter::unsavedText() const
{
    return m_unsaved->text();
}

QString PanelFooter::caption() const
{
    return m_caption->text();
}

QString PanelFooter::saveBlockedReason() const
{
    // A hidden reason reads as empty, whatever text the label still holds.
    return m_reason->isHidden() ? QString() : m_reason->text();
}

void PanelFooter::retranslate()
{
    const QVariantMap count{{QStringLiteral("count"), m_count}};
    QString caption;
    // A positive count uses the mode's own caption with the count; zero or a negative count uses
    // the no-data caption naming the mode.
    if (m_count > 0) {
        switch (m_mode) {
        case AnalysisMode::Categories:
            caption = m_messages.text(QStringLiteral("panel.caption.cells"), count);
            break;
        case AnalysisMode::Fauna:
            caption = m_messages.text(QStringLiteral("panel.caption.fauna"), count);
            break;
        case AnalysisMode::Flora:
            caption = m_messages.text(QStringLiteral("panel.caption.flora"), count);
            break;
        }
    } else {
        QString humanMode;
        switch (m_mode) {
        case AnalysisMode::Categories:
            humanMode = m_messages.text(QStringLiteral("panel.humanMode.categories"));
            break;
        case AnalysisMode::Fauna:
            humanMode = m_messages.text(QStringLiteral("panel.humanMode.fauna"));
            break;
        case AnalysisMode::Flora:
            humanMode = m_messages.text(QStringLiteral("panel.humanMode.flora"));
            break;
        }
        caption = m_messages.text(QStringLiteral("panel.caption.noData"),
                                  {{QStringLiteral("humanMode"), humanMode}});
    }
    m_caption->setText(caption);
    m_unsaved->setText(m_messages.text(QStringLiteral("panel.unsaved")));
    m_save->setText(m_messages.text(QStringLiteral("panel.save")));
    // The tooltip includes the Save shortcut's key text.
    m_save->setToolTip(
        m_messages.text(QStringLiteral("panel.save.tooltip"),
                        {{QStringLiteral("key"), windowKeyText(WindowCommand::Save)}}));
    m_load->setText(m_messages.text(QStringLiteral("panel.load")));
}

void PanelFooter::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PanelFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::paper);
    // The 1 px top border sits inside the extra pixel of the top margin.
    painter.fillRect(QRect(0, 0, width(), 1), Theme::divider);
}

} // namespace duvuved
