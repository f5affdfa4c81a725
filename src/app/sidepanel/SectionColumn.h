#pragma once

#include "app/SectionRules.h"
#include "base/WorkflowInputs.h"

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QSet>

#include <optional>

class QVBoxLayout;

namespace duvuved {

class Badge;
class Messages;
class Section;

// The scrolling body of the expanded side panel: the sections of the current mode in order,
// each shown while the section rules say so. Expansion goes back to the step's defaults on
// every step or mode change; in between the user opens and closes sections freely.
// What a section holds is plugged in by the view that owns it (setSectionContent); the
// image, selection, grid and categories sections get their title, icon and completion mark
// here, the others from their body when it is a SectionBody, or from the owner of their
// content through section().
class SectionColumn : public QScrollArea
{
    Q_OBJECT
public:
    explicit SectionColumn(const Messages &messages, QWidget *parent = nullptr);

    void setState(WorkflowStep step, const WorkflowInputs &inputs);

    // The body of a section in every mode. The column takes ownership.
    void setSectionContent(SectionKey key, QWidget *content);
    // The body of a section in one mode only (the species section of fauna and of flora);
    // it takes precedence over a body for every mode.
    void setSectionContent(SectionKey key, AnalysisMode mode, QWidget *content);

    Section *section(SectionKey key) const { return m_sections.value(key); }
    QList<SectionKey> visibleSections() const;
    QSet<SectionKey> expandedSections() const { return m_expanded; }

protected:
    void changeEvent(QEvent *event) override;

private:
    struct ContentSlot
    {
        SectionKey key;
        std::optional<AnalysisMode> mode;
        bool operator==(const ContentSlot &) const = default;
    };
    friend size_t qHash(const ContentSlot &slot, size_t seed) noexcept
    {
        return qHashMulti(seed, slot.key, slot.mode ? int(*slot.mode) : -1);
    }

    void storeContent(const ContentSlot &slot, QWidget *content);
    void rebuildOrder();
    void refreshContents();
    void refreshHeaders();
    void applyExpansion();
    void applyHeading(SectionKey key);
    void retranslate();

    const Messages &m_messages;
    QWidget *m_inner;
    QVBoxLayout *m_column;
    QHash<SectionKey, Section *> m_sections;
    QHash<ContentSlot, QPointer<QWidget>> m_contents;
    QHash<SectionKey, QPointer<Badge>>
        m_badges; // count badges of the headers, made when first needed
    QSet<SectionKey> m_expanded;
    WorkflowStep m_step = WorkflowStep::Initial;
    WorkflowInputs m_inputs;
    bool m_stateKnown = false;
};

} // namespace duvuved
