#pragma once

#include <QString>
#include <QStringList>

namespace duvuved {

// What the command line asks of the program: `duvuved [PHOTO]`, or `--help`, or `--version`.
// A desktop file manager's "Open with" hands the photograph over as PHOTO.
struct CommandLine
{
    enum class Action { Run, ShowHelp, ShowVersion, Fail };

    Action action = Action::Run;
    // The photograph to open once the main window is up, as an absolute path; empty for none.
    // It is not checked here: an unreadable file takes the same road as one chosen in the
    // image dialog.
    QString photo;
    // What to print for ShowHelp and ShowVersion (standard output) and Fail (error output).
    QString output;

    // `arguments` as QCoreApplication::arguments() gives them (the program first, Qt's own
    // options already taken out); a relative PHOTO is taken from `workingDirectory`.
    static CommandLine parse(const QStringList &arguments, const QString &workingDirectory);
};

} // namespace duvuved
