#pragma once

#include "base/WorkflowTypes.h"

#include <QWidget>

class QLabel;

namespace duvuved {

class ActionButton;
class Messages;

// Foot of the expanded side panel: the progress caption of the current mode, the Save and Load
// buttons, and, while the analysis cannot be saved, the reason in the error colour.
class PanelFooter : public QWidget
{
    Q_OBJECT
public:
    explicit PanelFooter(const Messages &messages, QWidget *parent = nullptr);

    // `count`: categorised cells in CATEGORIES, fauna specimens in FAUNA, flora ones in FLORA.
    void setProgress(AnalysisMode mode, int count);
    // `reason` is already translated; it is shown only while saving is refused.
    void setCanSave(bool canSave, const QString &reason = {});
    // A quiet line above the buttons while the analysis has changes that are not saved.
    void setUnsaved(bool unsaved);
    bool showsUnsaved() const;
    QString unsavedText() const;

    QString caption() const;
    QString saveBlockedReason() const;
    ActionButton *saveButton() const { return m_save; }
    ActionButton *loadButton() const { return m_load; }

Q_SIGNALS:
    void saveRequested();
    void loadRequested();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslate();

    const Messages &m_messages;
    QLabel *m_caption;
    QLabel *m_unsaved;
    ActionButton *m_save;
    ActionButton *m_load;
    QLabel *m_reason;
    AnalysisMode m_mode = AnalysisMode::Categories;
    int m_count = 0;
    bool m_canSave = true;
};

} // namespace duvuved
