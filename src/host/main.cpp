/*
 * Starts loading fonts, builds the application and parses the arguments. It then either prints
 * help, version or an error and exits, or shows the window with any named photo and runs the event
 * loop.
 */
#include "host/CommandLine.h"
#include "host/FontWarmUp.h"
#include "host/HostWindow.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    try {
        // Constructed before QApplication so that font loading overlaps the application's setup.
        duvuved::FontWarmUp fonts;
        QApplication app(argc, argv);
        duvuved::configureApplication(app);
        const auto command = duvuved::CommandLine::parse(app.arguments(), QDir::currentPath());
        switch (command.action) {
        case duvuved::CommandLine::Action::ShowHelp:
        case duvuved::CommandLine::Action::ShowVersion:
            std::fputs(qPrintable(command.output), stdout);
            return 0;
        case duvuved::CommandLine::Action::Fail:
            std::fputs(qPrintable(command.output), stderr);
            // Exit codes: 0 after help or version, 2 for bad arguments, and 1 for an exception
            // that escapes the run.
            return 2;
        case duvuved::CommandLine::Action::Run:
            break;
        }
        // Joined before the first widget exists, as FontWarmUp requires.
        fonts.wait();
        duvuved::HostWindow window;
        if (!command.photo.isEmpty())
            window.openImageWhenStarted(command.photo);
        window.show();
        return app.exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Duvuved failed while running: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Duvuved failed while running: unknown error\n");
    }
    return 1;
}
