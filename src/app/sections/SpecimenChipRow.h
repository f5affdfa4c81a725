#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

namespace duvuved {

// A wrapping row of small outlined chips, one per specimen, each labelled with its number and
// carrying a delete cross. It paints its chips itself: a list may hold a thousand of them, and
// a widget each would make every change of the list slow.
class SpecimenChipRow : public QWidget
{
    Q_OBJECT
public:
    struct Item
    {
        QString id;
        QString label;
        // A warning about the specimen: a warning mark on its chip, the text as its tooltip.
        QString warning;
        bool operator==(const Item &) const = default;
    };

    explicit SpecimenChipRow(QWidget *parent = nullptr);

    void setItems(const QList<Item> &items);
    const QList<Item> &items() const { return m_items; }
    // Where the chip of `index` and its delete cross lie, at the current width.
    QRect chipRect(int index) const;
    QRect crossRect(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void deleteRequested(const QString &id);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places every chip for a width; returns the height they take.
    int layoutFor(int width, QList<QRect> *rects) const;
    int chipWidth(const Item &item) const;
    int crossAt(QPoint position) const;
    int chipAt(QPoint position) const;

    QList<Item> m_items;
    QList<int> m_widths; // each chip's width
    QList<QRect> m_rects;
    int m_hoveredCross = -1;
};

} // namespace duvuved
