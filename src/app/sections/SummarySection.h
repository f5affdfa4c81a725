#pragma once

#include "app/sidepanel/SectionBody.h"
#include "files/CoverSummary.h"

class QLabel;

namespace duvuved {

class ActionButton;
class CategoryProvider;
class GridProvider;
class Messages;
class SelectionProvider;
class SpecimenProvider;
class SummaryTable;
class ToastProvider;

// The body of the Summary section of one mode: the figures of the work so far, updated as the
// user works, and a button that copies them as a table for a spreadsheet.
class SummarySection : public SectionBody
{
    Q_OBJECT
public:
    struct Holders
    {
        CategoryProvider &categories;
        GridProvider &grid;
        SelectionProvider &selection;
        SpecimenProvider &specimens;
        ToastProvider &toasts;
    };

    SummarySection(SummaryKind kind, const Messages &messages, const Holders &holders,
                   QWidget *parent = nullptr);

    SectionHeading heading() const override;
    const CoverSummary &summary() const { return m_summary; }
    SummaryTable *table() const { return m_table; }
    ActionButton *copyButton() const { return m_copy; }
    QLabel *quadratHint() const { return m_hint; }
    // Copies the table to the clipboard and says so.
    void copy();

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    CoverSummary compute() const;
    void retranslate();

    SummaryKind m_kind;
    const Messages &m_messages;
    Holders m_holders;
    CoverSummary m_summary;
    SummaryTable *m_table;
    QLabel *m_hint;
    ActionButton *m_copy;
};

} // namespace duvuved
