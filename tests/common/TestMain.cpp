#include "TestRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <cstring>

namespace duvuved::test {

std::vector<TestEntry> &testRegistry()
{
    static std::vector<TestEntry> entries;
    return entries;
}

} // namespace duvuved::test

// Usage: tst_folder [-class Name] [QTest options...]
int main(int argc, char **argv)
{
    // Settings and downloads go to throw-away test locations, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // One settings file per test executable: CTest runs them side by side, and one writing
    // the language setting must not change what another reads back.
    const QString executable = QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName();
    QApplication::setApplicationName(QStringLiteral("duvuved-tests-") + executable);
    QApplication::setOrganizationName(QStringLiteral("duvuved-tests"));

    const char *only = nullptr;
    std::vector<char *> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else {
            args.push_back(argv[i]);
        }
    }

    int failures = 0;
    int ran = 0;
    for (const auto &entry : duvuved::test::testRegistry()) {
        if (only && std::strcmp(only, entry.name) != 0)
            continue;
        auto object = entry.make();
        failures += QTest::qExec(object.get(), int(args.size()), args.data());
        ++ran;
    }
    if (ran == 0) {
        qWarning("No test class ran");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
