#pragma once

#include "FileDialogs.h"

#include <QList>
#include <QQueue>
#include <QString>

namespace duvuved {

// File dialogs that answer from a script instead of asking anyone: each dialog takes the next
// scripted answer of its kind, and every call is noted so that a test can check which dialogs
// came up, with what. A dialog without a scripted answer fails.
class FileDialogsScripted : public FileDialogs
{
public:
    enum class Kind { Save, Open, Chooser };

    struct Call
    {
        Kind kind = Kind::Save;
        FileType type;         // save and open dialogs
        QString suggestedName; // save dialog
        QString extension;     // plain chooser

        bool operator==(const Call &) const = default;
    };

    void setNativeDialogsAvailable(bool available) { m_nativeAvailable = available; }
    void answerSave(const Result &result) { m_saveAnswers.enqueue(result); }
    void answerOpen(const Result &result) { m_openAnswers.enqueue(result); }
    void answerChooser(const Result &result) { m_chooserAnswers.enqueue(result); }

    const QList<Call> &calls() const { return m_calls; }
    // The kinds of the dialogs shown, in order.
    QList<Kind> kinds() const;

    bool nativeDialogsAvailable() const override { return m_nativeAvailable; }
    Result saveFileName(const FileType &type, const QString &suggestedName) override;
    Result openFileName(const FileType &type) override;
    Result chooseFile(const QString &extension) override;

private:
    static Result next(QQueue<Result> &answers);

    bool m_nativeAvailable = true;
    QQueue<Result> m_saveAnswers;
    QQueue<Result> m_openAnswers;
    QQueue<Result> m_chooserAnswers;
    QList<Call> m_calls;
};

} // namespace duvuved
