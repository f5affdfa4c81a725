#pragma once

#include "base/WorkflowTypes.h"
#include "base/widgets/ModalDialog.h"

namespace duvuved {

class AppState;
class CategoryManager;
class CategorySetSection;
class FileAccess;
class SpeciesManager;

// The management dialog of one analysis mode: in categories mode the category manager with the
// category set file's buttons, in fauna and flora mode the species manager of that mode. Its
// views keep their own state only while it is open; the changes stay in the holders.
class ManagementDialog : public ModalDialog
{
    Q_OBJECT
public:
    // `categoryFileName` is the name the category set file was last saved under; it outlives
    // the dialog.
    ManagementDialog(AnalysisMode mode, AppState &state, FileAccess &files,
                     QString &categoryFileName, QWidget *parent);

    AnalysisMode mode() const { return m_mode; }
    CategoryManager *categoryManager() const { return m_categoryManager; }
    CategorySetSection *categorySetSection() const { return m_categorySet; }
    SpeciesManager *speciesManager() const { return m_speciesManager; }
    ActionButton *closeButton() const { return m_close; }

    // The width (and for the species manager the height) the dialog takes in a window of `size`.
    static QSize sizeFor(AnalysisMode mode, const QSize &window);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    AnalysisMode m_mode;
    AppState &m_state;
    CategoryManager *m_categoryManager = nullptr;
    CategorySetSection *m_categorySet = nullptr;
    SpeciesManager *m_speciesManager = nullptr;
    ActionButton *m_close;
};

} // namespace duvuved
