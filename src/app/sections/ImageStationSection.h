#pragma once

#include "ImageFileChooser.h"
#include "base/WorkflowTypes.h"
#include "files/DiscardCheck.h"

#include <QWidget>

namespace duvuved {

class ActionButton;
class CategoryProvider;
class ImageProvider;
class Messages;
class TextField;
class WorkflowProvider;

// The body of the Image & Station section: the button that loads (or replaces) the photograph
// and the station identifier field. The field stores every edit at once and follows the
// station when it is changed elsewhere (a loaded analysis); it is disabled until a photograph
// is loaded.
class ImageStationSection : public QWidget
{
    Q_OBJECT
public:
    ImageStationSection(const Messages &messages, ImageProvider &image,
                        const WorkflowProvider &workflow, CategoryProvider &categories,
                        QWidget *parent = nullptr);

    // Replaces the system file dialog, e.g. by a function that returns a prepared path.
    void setImageFileChooser(ImageFileChooser chooser);
    // Asked before a photograph chosen with the button replaces the one loaded.
    void setDiscardCheck(DiscardCheck check) { m_discardCheck = std::move(check); }
    // Asks the user for a photograph with the section's chooser; empty when cancelled.
    QString askForImage() const { return m_chooser ? m_chooser() : QString(); }

    // The button's flow: asks for a photograph with the section's chooser and opens it as
    // openChosenImage does. Cancelling the chooser changes nothing.
    void chooseImage();
    // Opens the photograph at `path` as one chosen in the dialog: when a photograph is shown,
    // only once the discard check lets it replace the analysis on screen.
    void openChosenImage(const QString &path);
    // Loads the photograph at `path` at once: where a chosen path goes once it may replace
    // the analysis, and where a photograph named on the command line goes too.
    void openImage(const QString &path);

    ActionButton *uploadButton() const { return m_upload; }
    TextField *stationField() const { return m_station; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void showStation(const QString &station);
    void retranslate();

    const Messages &m_messages;
    ImageProvider &m_image;
    const WorkflowProvider &m_workflow;
    CategoryProvider &m_categories;
    ImageFileChooser m_chooser;
    DiscardCheck m_discardCheck;
    ActionButton *m_upload;
    TextField *m_station;
};

} // namespace duvuved
