#pragma once

#include "CategorySetFile.h"

#include <QWidget>

namespace duvuved {

class ActionButton;
class CategoryProvider;
class FileAccess;
class FileNameDialog;
class Messages;
class ToastProvider;

// The buttons under the category manager: "Save" asks for a file name and writes the category
// list as a category set file; "Load Cat." reads one and makes its categories the list. The
// name typed last is kept in `fileName`, which outlives the section.
class CategorySetSection : public QWidget
{
    Q_OBJECT
public:
    CategorySetSection(const Messages &messages, CategoryProvider &categories,
                       ToastProvider &toasts, FileAccess &files, QString &fileName,
                       QWidget *parent = nullptr);

    ActionButton *saveButton() const { return m_save; }
    ActionButton *loadButton() const { return m_load; }
    FileNameDialog *nameDialog() const { return m_dialog; }

    void save(const QString &name);
    // Asks for a file, then reads it off the interface thread; the list changes, and the
    // notification comes, once it is read (loadFinished).
    void load();
    bool isLoading() const { return m_loading; }
    // Reads the category set file at `path` off the interface thread and makes its categories
    // the list as Load does a file chosen in its dialog, for a file given without the dialog
    // (dropped on the window). Nothing happens once `receiver` is gone.
    static void loadFile(const QString &path, QObject &receiver, const Messages &messages,
                         CategoryProvider &categories, ToastProvider &toasts);

Q_SIGNALS:
    void loadFinished();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void finishLoad(const categorysetfile::ReadResult &read);
    static void take(const categorysetfile::ReadResult &read, const Messages &messages,
                     CategoryProvider &categories, ToastProvider &toasts);

    const Messages &m_messages;
    CategoryProvider &m_categories;
    ToastProvider &m_toasts;
    FileAccess &m_files;
    QString &m_fileName;
    ActionButton *m_save;
    ActionButton *m_load;
    FileNameDialog *m_dialog;
    bool m_loading = false;
};

} // namespace duvuved
