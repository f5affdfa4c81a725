#include "host/HostWindow.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    try {
        QApplication app(argc, argv);
        duvuved::configureApplication(app);
        duvuved::HostWindow window;
        window.show();
        return app.exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Duvuved failed while running: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Duvuved failed while running: unknown error\n");
    }
    return 1;
}
