#pragma once

#include "base/WorkflowTypes.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace duvuved {

class Messages;
class StepBadge;
class VersionChip;

// The collapsed side panel: a 60 px column with the badge of the current step (a click
// expands the panel), the category palette while cells are being categorised, and the
// version at the foot.
class CollapsedStrip : public QWidget
{
    Q_OBJECT
public:
    explicit CollapsedStrip(const Messages &messages, QWidget *parent = nullptr);

    void setState(WorkflowStep step, AnalysisMode mode);
    // Whether the categories are being applied: CATEGORIES at GRID_CONFIGURED or
    // ANALYSIS_COMPLETE. The badge then stands for the categories and the palette shows.
    static bool isCategorising(WorkflowStep step, AnalysisMode mode);

    // The mini palette of the categories (count pill and colour swatches), placed 16 px below
    // the badge and shown only while categorising. The strip takes ownership; the palette
    // limits its own height (at most 70 % of the window) and scrolls.
    void setCategoryPalette(QWidget *palette);
    QWidget *categoryPalette() const { return m_palette; }

    StepBadge *stepBadge() const { return m_badge; }
    VersionChip *versionChip() const { return m_version; }

Q_SIGNALS:
    void expandRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    const Messages &m_messages;
    QVBoxLayout *m_column;
    StepBadge *m_badge;
    QPointer<QWidget> m_palette;
    VersionChip *m_version;
    WorkflowStep m_step = WorkflowStep::Initial;
    AnalysisMode m_mode = AnalysisMode::Categories;
};

} // namespace duvuved
