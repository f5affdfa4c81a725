/*
 * Builds the small widgets the dialogs share. Each is a new child of the widget passed in and is
 * returned for the caller to place, and the divider takes its colour from the theme.
 */
#include "DialogParts.h"

#include "Theme.h"

#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace duvuved {

QVBoxLayout *makeDialogColumn(QWidget *owner, int spacing)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

QWidget *makeDivider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    // Without auto-fill the plain widget paints no background, so the palette colour set below
    // would never show.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, Theme::divider);
    line->setPalette(p);
    return line;
}

QScrollArea *makeVerticalScrollArea(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

} // namespace duvuved
