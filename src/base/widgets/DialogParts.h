#pragma once

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace duvuved {

// The pieces the management and save dialogs are built from.

// A column laid over the whole of `owner`, with no margins and `spacing` between its rows.
QVBoxLayout *makeDialogColumn(QWidget *owner, int spacing);
// A one-pixel line across the width, in the divider colour, between the parts of a dialog.
QWidget *makeDivider(QWidget *parent);
// A frameless area that scrolls its content up and down only; the content takes its width.
QScrollArea *makeVerticalScrollArea(QWidget *parent);

} // namespace duvuved
