#include "TestRegistry.h"

#include "app/sections/ImageFileChooser.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTest>

using namespace duvuved;

namespace {

// The value of `key` in the packaged desktop entry's main group.
QString desktopValue(const QString &key)
{
    // Lexically: the test data folder need not exist.
    QFile file(
        QDir::cleanPath(QStringLiteral(DUVUVED_TEST_DATA "/../../../packaging/duvuved.desktop")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

} // namespace

class DesktopEntryTest : public QObject
{
    Q_OBJECT
private slots:
    // "Open with" in a file manager offers the program for exactly the photographs its image
    // dialog lists, and hands the file over as PHOTO.
    void opensTheImageTypesOfTheImageDialog()
    {
        QStringList declared =
            desktopValue(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        declared.sort();
        QMimeDatabase mimes;
        QStringList dialog;
        for (const QString &pattern : imageFilePatterns()) {
            const QMimeType type = mimes.mimeTypeForFile(QStringLiteral("photo") + pattern.mid(1),
                                                         QMimeDatabase::MatchExtension);
            // An extension the MIME database does not know (".jfif") has no type to declare.
            if (!type.isDefault() && !dialog.contains(type.name()))
                dialog.append(type.name());
        }
        dialog.sort();
        QCOMPARE(declared, dialog);
        QCOMPARE(desktopValue(QStringLiteral("Exec")), QStringLiteral("duvuved %f"));
    }
};

DUVUVED_TEST(DesktopEntryTest)
#include "tst_DesktopEntry.moc"
