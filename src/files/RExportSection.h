#pragma once

#include "RExportData.h"
#include "RExportOptions.h"
#include "RExportResult.h"

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;

namespace duvuved {

class ActionButton;
class Chip;
class FileAccess;
class Messages;
class Notice;
class ToastProvider;

// The "R Data Files (TXT)" part of the save dialog: a tick box per kind of data (categories,
// fauna, flora) with a chip telling how much there is, a note while something is ticked, and
// the dialog's "Export R Files" button, which this section labels, shows, enables and runs.
// Without any data it shows an information notice instead of the boxes.
class RExportSection : public QWidget
{
    Q_OBJECT
public:
    RExportSection(const Messages &messages, FileAccess &files, ToastProvider &toasts,
                   QWidget *parent = nullptr);

    // To be called each time the dialog opens, with the data of that moment: every kind with
    // data is ticked, every kind without is unticked and disabled.
    void setData(const RExportData &data);
    const RExportData &data() const { return m_data; }
    // The dialog's file name, used as typed as the base of the file names.
    void setBaseName(const QString &baseName) { m_baseName = baseName; }
    QString baseName() const { return m_baseName; }
    // The locale whose collation orders the species; the user's locale by default.
    void setCollationLocale(const QLocale &locale) { m_collationLocale = locale; }

    RExportOptions options() const;
    // Some data to export and at least one kind ticked.
    bool canExport() const;

    // Takes over the dialog's export button: its text, whether it is shown (some data) and
    // enabled (something ticked), and its click, which runs exportFiles().
    void bindExportButton(ActionButton *button);

    QCheckBox *categoryBox() const { return m_categoryBox; }
    QCheckBox *faunaBox() const { return m_faunaBox; }
    QCheckBox *floraBox() const { return m_floraBox; }
    Chip *categoryChip() const { return m_categoryChip; }
    Chip *incompleteChip() const { return m_incompleteChip; }
    Chip *faunaChip() const { return m_faunaChip; }
    Chip *floraChip() const { return m_floraChip; }
    Notice *noDataNotice() const { return m_noData; }
    QLabel *note() const { return m_note; }

public Q_SLOTS:
    // Writes the ticked files and tells the user how it went.
    RExportResult exportFiles();

Q_SIGNALS:
    void optionsChanged(const RExportOptions &options);
    void exported(const RExportResult &result);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void refresh();
    QString exportedKinds(const RExportOptions &options) const;

    const Messages &m_messages;
    FileAccess &m_files;
    ToastProvider &m_toasts;
    RExportData m_data;
    QString m_baseName;
    QLocale m_collationLocale;
    RExportOptions m_lastOptions;

    QLabel *m_title;
    QLabel *m_description;
    Notice *m_noData;
    QWidget *m_boxes;
    QCheckBox *m_categoryBox;
    QCheckBox *m_faunaBox;
    QCheckBox *m_floraBox;
    Chip *m_categoryChip;
    Chip *m_incompleteChip;
    Chip *m_faunaChip;
    Chip *m_floraChip;
    QLabel *m_note;
    QPointer<ActionButton> m_exportButton;
};

} // namespace duvuved
