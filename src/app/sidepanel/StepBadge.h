#pragma once

#include "base/WorkflowTypes.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace duvuved {

class Badge;

// The round badge of the collapsed side panel: a raised paper disc ringed in the primary
// colour holding the icon of the current step, with a small "open" marker over its top-right
// corner and a faint halo under the pointer. Clicking it asks for the panel to expand.
class StepBadge : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        QString glyph;
        QColor color;
        bool operator==(const Look &) const = default;
    };

    explicit StepBadge(QWidget *parent = nullptr);
    ~StepBadge() override;

    // The icon and colour standing for `step` in `mode`; `categorising` (CATEGORIES at
    // GRID_CONFIGURED or ANALYSIS_COMPLETE) shows the categories instead.
    static Look lookFor(WorkflowStep step, AnalysisMode mode);

    Look look() const { return m_look; }
    void setLook(const Look &look);

    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRectF discRect() const;

    Look m_look;
    QPointer<Badge> m_marker; // a sibling, so that it may overlap the badge's edge
    bool m_hovered = false;
};

} // namespace duvuved
