#pragma once

#include <QLayout>
#include <QList>

namespace duvuved {

// Lays widgets out from left to right and carries on at the start of a new line where the
// width runs out, so no widget ever gets less than its minimum size. A widget may bring a
// separator that shows only while the widget does not start a line. The free width of a line
// goes to its expanding widget or, when it has none, before its first trailing widget.
class FlowLayout : public QLayout
{
public:
    enum class Place { Normal, Expanding, Trailing };

    struct Spacing
    {
        int gap = 0; // after the previous widget of the line
        QWidget *separator = nullptr;
        int separatorGap = 0; // between the separator and the widget
    };

    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addWidget(QWidget *widget) { addWidget(widget, Spacing{0, nullptr, 0}); }
    void addWidget(QWidget *widget, const Spacing &spacing, Place place = Place::Normal);
    void setLineSpacing(int spacing);
    // Lines of the last layout.
    int lineCount() const { return m_lineCount; }

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry
    {
        QLayoutItem *item;
        QLayoutItem *separator;
        Spacing spacing;
        Place place;
    };
    struct Placed
    {
        const Entry *entry;
        QRect rect;
        QRect separatorRect; // empty while the widget starts its line
    };

    // Places the widgets within `area`; returns the height used, margins included.
    int arrange(const QRect &area, QList<Placed> *placed, int *lines) const;

    QList<QLayoutItem *> m_items; // widgets and separators, in the order added
    QList<Entry> m_entries;
    int m_lineSpacing = 8;
    int m_lineCount = 0;
};

} // namespace duvuved
