#pragma once

#include "base/WorkflowTypes.h"
#include "base/widgets/ModalDialog.h"

#include <QList>

class QLabel;

namespace duvuved {

class Messages;
class SpecimenProvider;
class WorkflowProvider;

// The help for the current mode, opened with F1: the mode's steps with the one reached underlined,
// what the mouse does on the photo in this mode, how to move the view, and the keys of the
// window with their names as the platform writes them. It reads the mode and the step each
// time it opens, and its texts again on a change of language.
class ModeHelp : public ModalDialog
{
    Q_OBJECT
public:
    ModeHelp(const Messages &messages, const WorkflowProvider &workflow,
             const SpecimenProvider &specimens, QWidget *parent = nullptr);

    // Shows the help of the mode in force, without waiting.
    void openForCurrentMode();
    AnalysisMode shownMode() const { return m_mode; }

    // The four parts: steps, photo, view and keys, each a heading and its lines.
    const QList<QLabel *> &parts() const { return m_parts; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    QStringList photoLines() const;
    QStringList viewLines() const;
    QStringList keyLines() const;
    QString text(const QString &id) const;

    const Messages &m_messages;
    const WorkflowProvider &m_workflow;
    const SpecimenProvider &m_specimens;
    AnalysisMode m_mode = AnalysisMode::Categories;
    QList<QLabel *> m_parts;
    ActionButton *m_close;
};

} // namespace duvuved
