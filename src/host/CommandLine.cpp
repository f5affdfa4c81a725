/*
 * Turns the program's arguments into exactly one action: help, version, a failure with a message,
 * or a run with an optional photo made into an absolute path. Parsing stops at the first of these
 * that applies, in that order. photoPath accepts a plain path or a local file URL.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QUrl>

namespace duvuved {

namespace {

// A local path for PHOTO: file managers may hand over a file URL instead of a path.
QString photoPath(const QString &argument, const QString &workingDirectory)
{
    QString path = argument;
    // Only text starting with file: (in any case) is read as a URL. A URL that is not local keeps
    // its raw text and is then resolved like a path.
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(argument);
        if (url.isLocalFile())
            path = url.toLocalFile();
    }
    // An absolute path stays as it is, and a relative one is joined to workingDirectory; cleanPath
    // then folds the . and .. parts. For example, ../a.jpg from /data/x gives /data/a.jpg.
    return QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(path));
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments, const QString &workingDirectory)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Analysis of seabed quadrat photographs."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("photo"),
                                 QStringLiteral("The photograph to open at start."),
                                 QStringLiteral("[PHOTO]"));

    CommandLine result;
    // fail fills result in place and returns a copy, so each error branch can return it directly.
    const auto fail = [&result](const QString &why) {
        result.action = Action::Fail;
        result.output = QStringLiteral("duvuved: %1\nTry 'duvuved --help'.\n").arg(why);
        return result;
    };
    // Unknown options end here, with Qt's own error text.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    // Qt adds --help-all beside --help; both print the same text here.
    if (parser.isSet(help) || parser.optionNames().contains(QStringLiteral("help-all"))) {
        result.action = Action::ShowHelp;
        result.output = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = Action::ShowVersion;
        result.output = QStringLiteral("duvuved %1\n").arg(QStringLiteral(DUVUVED_VERSION));
        return result;
    }
    const QStringList positional = parser.positionalArguments();
    // Two or more photos fail, naming the count. No photo leaves result.photo empty, which callers
    // read as none.
    if (positional.size() > 1)
        return fail(QStringLiteral("one photograph at most, %1 given.").arg(positional.size()));
    if (!positional.isEmpty()) {
        // An empty argument is refused rather than handed to path resolution.
        if (positional.constFirst().isEmpty())
            return fail(QStringLiteral("the photograph's name is empty."));
        result.photo = photoPath(positional.constFirst(), workingDirectory);
    }
    return result;
}

} // namespace duvuved
