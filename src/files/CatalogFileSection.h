#pragma once

#include "SpeciesCatalogFile.h"
#include "species/SpeciesType.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace duvuved {

class ActionButton;
class FileAccess;
class FileNameDialog;
class Messages;
class SpeciesProvider;
class SpecimenProvider;
class ToastProvider;

// The bar under the species manager: "Save" writes the catalog customisations of the mode as
// a species catalog file under a name the user gives, "Load" reads one and installs it,
// keeping the species and groups the specimens use.
class CatalogFileSection : public QWidget
{
    Q_OBJECT
public:
    CatalogFileSection(const Messages &messages, SpeciesProvider &species,
                       const SpecimenProvider &specimens, ToastProvider &toasts, FileAccess &files,
                       SpeciesType mode, QWidget *parent = nullptr);

    ActionButton *saveButton() const { return m_save; }
    ActionButton *loadButton() const { return m_load; }
    FileNameDialog *nameDialog() const { return m_dialog; }

    // Opens the naming dialog with "<mode>-species-catalog".
    void handleSave();
    // Writes the file under `name` (as typed) + ".json".
    void onSave(const QString &name);
    // Asks for a file, then reads it off the interface thread; the catalog changes, and the
    // notification comes, once it is read (loadFinished).
    void handleLoad();
    bool isLoading() const { return m_loading; }
    // Reads the species catalog file at `path` off the interface thread and installs it into
    // the catalog of `mode` as Load does a file chosen in its dialog, for a file given without
    // the dialog (dropped on the window). Nothing happens once `receiver` is gone.
    static void loadFile(const QString &path, SpeciesType mode, QObject &receiver,
                         const Messages &messages, SpeciesProvider &species,
                         const SpecimenProvider &specimens, ToastProvider &toasts);

Q_SIGNALS:
    void loadFinished();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The file to read; none when the load ends here, with what it ends in, if anything, in
    // `ended`.
    std::optional<QString> choosePath(std::optional<speciescatalogfile::ReadResult> &ended);
    void finishLoad(const speciescatalogfile::ReadResult &read);
    static void take(const speciescatalogfile::ReadResult &read, SpeciesType mode,
                     const Messages &messages, SpeciesProvider &species,
                     const SpecimenProvider &specimens, ToastProvider &toasts);
    void failSave();
    void retranslate();

    const Messages &m_messages;
    SpeciesProvider &m_species;
    const SpecimenProvider &m_specimens;
    ToastProvider &m_toasts;
    FileAccess &m_files;
    SpeciesType m_mode;
    ActionButton *m_save;
    ActionButton *m_load;
    FileNameDialog *m_dialog;
    bool m_loading = false;
};

} // namespace duvuved
