/*
 * Shows the category list as a scrolling column of CategorySwatches under a count chip, kept in
 * step with CategoryProvider. rebuild reuses swatches by position, refreshSelection marks the
 * selected id, and retranslate sets tooltips and accessible names. fitHeight fixes the scroll
 * area's size from the number of swatches and the top-level window's height. So the palette moves
 * its event filter to its current window on parent changes and shows, and refits on each resize of
 * that window.
 */
#include "CategoryPalette.h"

#include "CategorySwatch.h"
#include "base/Messages.h"
#include "base/widgets/Chip.h"
#include "base/widgets/KeyHint.h"
#include "base/widgets/Theme.h"
#include "categories/CategoryDisplayName.h"
#include "categories/CategoryProvider.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace duvuved {

CategoryPalette::CategoryPalette(const Messages &messages, CategoryProvider &categories,
                                 QWidget *parent)
    : QWidget(parent), m_messages(messages), m_categories(categories)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14); // 16 px to the first square, above its shadow room

    m_count = new Chip(this);
    m_count->setObjectName(QStringLiteral("categoryCount"));
    m_count->setFillColor(Theme::primaryLight);
    m_count->setBorderColor(Theme::primaryLight);
    m_count->setColor(Qt::white);
    m_count->setChipHeight(20);
    m_count->setHorizontalPadding(7);
    m_count->setFontPixelSize(Theme::remPx(0.7));
    QFont bold = m_count->font();
    bold.setBold(true);
    m_count->setFont(bold);
    column->addWidget(m_count, 0, Qt::AlignHCenter);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidgetResizable(true);
    // The viewport is left unpainted so the panel's background shows through around the swatches.
    m_scroll->viewport()->setAutoFillBackground(false);
    // The thin scrollbar of the palette: a faint track and a darker thumb, 4 px wide.
    m_scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 4px; background: rgba(0,0,0,0.05); margin: 0; border: 0; }"
        "QScrollBar::handle:vertical { background: rgba(0,0,0,0.2); border-radius: 2px;"
        " min-height: 16px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    // m_list has no parent until setWidget hands it to the scroll area, which then owns it.
    m_list = new QWidget;
    m_list->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_list);
    m_column->setContentsMargins(0, 0, 0, 0);
    // Each swatch carries the room for its growth and shadow, which makes them 8 px apart.
    m_column->setSpacing(0);
    // The stretch stays last, and swatches are inserted before it, which keeps them packed at the
    // top.
    m_column->addStretch(1);
    m_scroll->setWidget(m_list);
    // The list is centred because its width is fixed to one swatch box, plus the scrollbar when it
    // shows.
    column->addWidget(m_scroll, 0, Qt::AlignHCenter);

    connect(&m_categories, &CategoryProvider::categoriesChanged, this, &CategoryPalette::rebuild);
    connect(&m_categories, &CategoryProvider::selectedCategoryChanged, this,
            &CategoryPalette::refreshSelection);
    rebuild();
}

void CategoryPalette::rebuild()
{
    const QList<Category> &categories = m_categories.categories();
    // Surplus swatches are removed from the end, and the remaining positions are reused for the
    // new list.
    while (m_swatches.size() > categories.size())
        delete m_swatches.takeLast();
    for (qsizetype i = 0; i < categories.size(); ++i) {
        if (i < m_swatches.size()) {
            m_swatches[i]->setCategory(categories[i]);
            continue;
        }
        auto *swatch = new CategorySwatch(categories[i], m_list);
        connect(swatch, &CategorySwatch::clicked, this,
                [this, swatch] { m_categories.setCategory(swatch->category()); });
        // Inserting at index i, rather than appending, keeps the trailing stretch below every
        // swatch.
        m_column->insertWidget(int(i), swatch, 0, Qt::AlignHCenter);
        m_swatches.append(swatch);
    }
    m_count->setText(QString::number(categories.size()));
    for (qsizetype i = 0; i < m_swatches.size(); ++i)
        m_swatches[i]->setKeyHint(KeyHint::text(int(i)));
    retranslate();
    refreshSelection();
    // The height is refit because the number of swatches may have changed.
    fitHeight();
}

void CategoryPalette::refreshSelection()
{
    const std::optional<Category> &selected = m_categories.selectedCategory();
    for (CategorySwatch *swatch : std::as_const(m_swatches))
        swatch->setSelected(selected && selected->id == swatch->category().id);
}

void CategoryPalette::retranslate()
{
    m_count->setToolTip(m_messages.text(QStringLiteral("palette.count.tooltip")));
    for (CategorySwatch *swatch : std::as_const(m_swatches)) {
        const QString name = categoryDisplayName(swatch->category(), m_messages);
        swatch->setToolTip(name);
        swatch->setAccessibleName(name);
    }
}

void CategoryPalette::fitHeight()
{
    const int swatchWidth = CategorySwatch::boxSize().width();
    // Swatches are stacked with no spacing; counted rather than asked of the layout, which
    // does not yet know swatches that are just being added.
    const int content = int(m_swatches.size()) * CategorySwatch::boxSize().height();
    // Until a window is known, or after it is destroyed and the QPointer clears, the limit equals
    // the content height, so the list never scrolls. For example, a 1000 px window gives a limit
    // of 700. Twenty 48 px boxes need 960, so the list scrolls at 700 px high and 52 + 4 = 56 px
    // wide.
    const int limit = m_window ? int(m_window->height() * maxWindowShare) : content;
    const bool scrolls = content > limit;
    // The scrollbar width is added only when the list scrolls, so the 4 px bar sits beside the
    // swatches rather than over them.
    m_scroll->setFixedSize(swatchWidth + (scrolls ? scrollBarWidth : 0), qMin(content, limit));
}

void CategoryPalette::watchWindow()
{
    QWidget *top = window();
    // window() returns this when there is no parent, so there is nothing to watch. The same window
    // is also skipped, so the filter is not installed twice.
    if (top == this || top == m_window)
        return;
    // The old window loses the filter, so a re-parented palette stops reacting to that window's
    // resizes.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = top;
    m_window->installEventFilter(this);
    // The height is refit at once to the new window's height.
    fitHeight();
}

bool CategoryPalette::event(QEvent *event)
{
    // ParentChange catches a move into another window. Show catches the first placement of a
    // palette that was built before it was put in a window.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    return QWidget::event(event);
}

bool CategoryPalette::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        fitHeight();
    // The base result is returned, so the watched window still gets its events.
    return QWidget::eventFilter(watched, event);
}

void CategoryPalette::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace duvuved
