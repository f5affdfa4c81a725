#pragma once

#include "species/SpeciesType.h"

#include <QString>
#include <QWidget>

namespace duvuved {

class ActionButton;
class FileAccess;
class FileNameDialog;
class Messages;
class SpeciesProvider;
class ToastProvider;

// The bar under the species manager: "Save" writes the catalog customisations of the mode as
// a species catalog file under a name the user gives, "Load" reads one and installs it.
class CatalogFileSection : public QWidget
{
    Q_OBJECT
public:
    CatalogFileSection(const Messages &messages, SpeciesProvider &species, ToastProvider &toasts,
                       FileAccess &files, SpeciesType mode, QWidget *parent = nullptr);

    ActionButton *saveButton() const { return m_save; }
    ActionButton *loadButton() const { return m_load; }
    FileNameDialog *nameDialog() const { return m_dialog; }

    // Opens the naming dialog with "<mode>-species-catalog".
    void handleSave();
    // Writes the file under `name` (as typed) + ".json".
    void onSave(const QString &name);
    void handleLoad();

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Opened;
    Opened readFile();
    void failSave();
    void retranslate();

    const Messages &m_messages;
    SpeciesProvider &m_species;
    ToastProvider &m_toasts;
    FileAccess &m_files;
    SpeciesType m_mode;
    ActionButton *m_save;
    ActionButton *m_load;
    FileNameDialog *m_dialog;
};

} // namespace duvuved
