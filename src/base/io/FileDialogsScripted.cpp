/*
 * Scripts the file dialogs for tests. Each call is first recorded with its kind and arguments,
 * then answered from the queue for that kind, in the order answers were queued. kinds() gives the
 * order in which dialogs were asked for.
 */
#include "FileDialogsScripted.h"

namespace duvuved {

QList<FileDialogsScripted::Kind> FileDialogsScripted::kinds() const
{
    QList<Kind> out;
    for (const Call &call : m_calls)
        out.append(call.kind);
    return out;
}

FileDialogs::Result FileDialogsScripted::next(QQueue<Result> &answers)
{
    if (answers.isEmpty())
        return Result::failed(QStringLiteral("no scripted answer"));
    return answers.dequeue();
}

FileDialogs::Result FileDialogsScripted::saveFileName(const FileType &type,
                                                      const QString &suggestedName)
{
    m_calls.append({Kind::Save, type, suggestedName, {}});
    return next(m_saveAnswers);
}

FileDialogs::Result FileDialogsScripted::openFileName(const FileType &type)
{
    m_calls.append({Kind::Open, type, {}, {}});
    return next(m_openAnswers);
}

FileDialogs::Result FileDialogsScripted::chooseFile(const QString &extension)
{
    m_calls.append({Kind::Chooser, {}, {}, extension});
    return next(m_chooserAnswers);
}

} // namespace duvuved
