#pragma once

#include <QWidget>

namespace duvuved {

// A thin vertical line between two groups of the toolbar, as tall as the row.
class ToolbarDivider : public QWidget
{
    Q_OBJECT
public:
    explicit ToolbarDivider(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace duvuved
