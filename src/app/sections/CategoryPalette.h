#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace duvuved {

class CategoryProvider;
class CategorySwatch;
class Chip;
class Messages;

// The mini palette of the collapsed side panel: a pill with the number of categories above a
// column of colour swatches, one per category in order; clicking a swatch selects its
// category. The column is at most 70 % of the window's height and scrolls past that, with a
// thin scrollbar.
class CategoryPalette : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal maxWindowShare = 0.7;
    static constexpr int scrollBarWidth = 4;

    CategoryPalette(const Messages &messages, CategoryProvider &categories,
                    QWidget *parent = nullptr);

    Chip *countPill() const { return m_count; }
    QScrollArea *swatchList() const { return m_scroll; }
    const QList<CategorySwatch *> &swatches() const { return m_swatches; }

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void refreshSelection();
    void retranslate();
    void fitHeight();
    void watchWindow();

    const Messages &m_messages;
    CategoryProvider &m_categories;
    Chip *m_count;
    QScrollArea *m_scroll;
    QWidget *m_list;
    QVBoxLayout *m_column;
    QList<CategorySwatch *> m_swatches;
    QPointer<QWidget> m_window;
};

} // namespace duvuved
