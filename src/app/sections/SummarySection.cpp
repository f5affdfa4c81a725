/*
 * Shows the running figures of one analysis mode as a table, a hint line and a copy button, and
 * keeps them current. The constructor connects the holder signals its kind reads to refresh. Any
 * change to categories, grid, specimens, calibration or selection then recomputes the whole
 * summary through compute and hands it to the SummaryTable. compute picks the category or the
 * specimen summariser by kind, and for specimens the selection counts as a quadrat only while it
 * is locked. retranslate sets the button and hint texts and then refreshes, so it runs at the end
 * of construction and again on every language change.
 */
#include "SummarySection.h"

#include "SummaryTable.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/ThemedLabel.h"
#include "categories/CategoryProvider.h"
#include "categories/GridProvider.h"
#include "categories/SelectionProvider.h"
#include "files/SummaryText.h"
#include "specimens/SpecimenProvider.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace duvuved {

SummarySection::SummarySection(SummaryKind kind, const Messages &messages, const Holders &holders,
                               QWidget *parent)
    : SectionBody(parent), m_kind(kind), m_messages(messages), m_holders(holders),
      m_table(new SummaryTable(this)), m_hint(makeLabel(Theme::TextRole::Caption, this)),
      m_copy(new ActionButton(ActionButton::Variant::Outlined, Theme::primary,
                              QStringLiteral("content_copy"), this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Theme::spacing);
    column->addWidget(m_table);
    column->addWidget(m_hint);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    m_copy->setButtonSize(ActionButton::Size::Small);
    actions->addWidget(m_copy);
    column->addLayout(actions);
    // A click runs copy, which does nothing while the summary is empty.
    connect(m_copy, &ActionButton::clicked, this, &SummarySection::copy);

    // Every holder the figures read; each change recomputes the whole summary, which stays
    // cheap for the largest grid and thousands of specimens.
    if (kind == SummaryKind::Categories) {
        // The category summary reads the category list, the per-cell assignments and the grid, so
        // only these three signals matter here.
        connect(&holders.categories, &CategoryProvider::categoriesChanged, this,
                &SummarySection::refresh);
        connect(&holders.categories, &CategoryProvider::cellCategoriesChanged, this,
                &SummarySection::refresh);
        connect(&holders.grid, &GridProvider::gridChanged, this, &SummarySection::refresh);
    } else {
        // Fauna and Flora read the specimens, the calibration and the locked selection with its
        // frame; these five signals cover every input compute passes to summariseSpecimens.
        connect(&holders.specimens, &SpecimenProvider::specimensChanged, this,
                &SummarySection::refresh);
        connect(&holders.specimens, &SpecimenProvider::scaleCalibrationChanged, this,
                &SummarySection::refresh);
        connect(&holders.selection, &SelectionProvider::selectionChanged, this,
                &SummarySection::refresh);
        connect(&holders.selection, &SelectionProvider::isLockedChanged, this,
                &SummarySection::refresh);
        connect(&holders.selection, &SelectionProvider::frameChanged, this,
                &SummarySection::refresh);
    }
    // retranslate ends in refresh, so this also computes the first summary; without it m_summary
    // would stay default until some holder emits.
    retranslate();
}

CoverSummary SummarySection::compute() const
{
    if (m_kind == SummaryKind::Categories)
        return summariseCategories(m_holders.categories.categories(),
                                   m_holders.categories.cellCategories(), m_holders.grid.grid(),
                                   m_messages);
    // An unlocked selection gives no quadrat, so the specimen figures ignore it until the user
    // locks it.
    const bool locked = m_holders.selection.isLocked();
    const std::optional<SelectionArea> quadrat =
        locked ? m_holders.selection.selection() : std::nullopt;
    // A quadrat fitted to the frame's corners measures the frame's true area.
    const std::optional<QuadratFrame> &frame = m_holders.selection.frame();
    // A size is passed only when the selection is locked and a frame exists; a locked selection
    // without a frame still passes the quadrat, but with no size in centimetres.
    const std::optional<QSizeF> frameCm =
        locked && frame ? std::optional<QSizeF>(frame->sizeCm) : std::nullopt;
    // Categories returned above, so any kind other than Fauna here counts flora specimens.
    return summariseSpecimens(m_holders.specimens.specimens(),
                              m_kind == SummaryKind::Fauna ? SpecimenType::Fauna
                                                           : SpecimenType::Flora,
                              quadrat, m_holders.specimens.scaleCalibration(), frameCm);
}

void SummarySection::refresh()
{
    const CoverSummary summary = compute();
    // Compared before m_summary is overwritten, because the old row count is lost afterwards.
    const bool countChanged = summary.rows.size() != m_summary.rows.size();
    m_summary = summary;
    m_table->setSummary(m_summary, summaryHeader(m_summary, m_messages),
                        m_messages.text(QStringLiteral("summary.uncategorised")),
                        m_messages.text(QStringLiteral("summary.total")));
    // The needs-a-quadrat hint shows only for the specimen kinds, and only while their summary
    // does not measure a quadrat.
    m_hint->setVisible(m_kind != SummaryKind::Categories && !m_summary.measuresQuadrat);
    m_copy->setEnabled(!m_summary.isEmpty());
    // The heading is announced only when the number of rows changes, not when figures within rows
    // change.
    if (countChanged)
        Q_EMIT headingChanged();
}

SectionHeading SummarySection::heading() const
{
    SectionHeading heading;
    heading.title = m_messages.text(QStringLiteral("summary.title"));
    heading.glyph = QStringLiteral("summarize");
    heading.iconColor = Theme::primary;
    return heading;
}

void SummarySection::copy()
{
    // Matches the disabled button, so a direct call on an empty summary neither replaces the
    // clipboard nor shows a toast.
    if (m_summary.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(summaryClipboardText(m_summary, m_messages));
    // The toast follows the clipboard write, so it confirms text that is already there.
    m_holders.toasts.toast(m_messages.text(QStringLiteral("summary.copied")), Severity::Success);
}

void SummarySection::retranslate()
{
    m_copy->setText(m_messages.text(QStringLiteral("summary.copy")));
    m_copy->setToolTip(m_messages.text(QStringLiteral("summary.copy.tooltip")));
    m_hint->setText(m_messages.text(QStringLiteral("summary.needsQuadrat")));
    // The table's header, uncategorised and total labels come from the messages on each refresh,
    // so refreshing is what translates them.
    refresh();
}

void SummarySection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The base class still receives every change event.
    SectionBody::changeEvent(event);
}

} // namespace duvuved
