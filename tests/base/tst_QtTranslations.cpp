/*
 * Checks that QtTranslations, bound to a Messages object, installs Qt's own translations for the
 * language Messages loads. After French is loaded, the Qt theme's "Cancel" becomes "Annuler".
 * Loading English removes it and leaves installedLanguage empty, and reloading French brings it
 * back. A second test destroys both objects in a scope and expects Qt's English text afterwards.
 */
#include "TestRegistry.h"

#include "base/Messages.h"
#include "base/QtTranslations.h"

#include <QCoreApplication>
#include <QTest>

using namespace duvuved;

// Qt's own dialogs follow the program's language.
class QtTranslationsTest : public QObject
{
    Q_OBJECT
private slots:
    void qtTextsFollowTheCatalog()
    {
        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        QCOMPARE(cancel(), QStringLiteral("Cancel"));
        Messages messages;
        // Built before any load, so the checks below show it reacting to each later load.
        QtTranslations translations(messages);
        QVERIFY(messages.load(QStringLiteral("fr")));
        QCOMPARE(translations.installedLanguage(), QStringLiteral("fr"));
        QCOMPARE(cancel(), QStringLiteral("Annuler"));
        QVERIFY(messages.load(QStringLiteral("en")));
        QCOMPARE(translations.installedLanguage(), QString());
        QCOMPARE(cancel(), QStringLiteral("Cancel"));
        QVERIFY(messages.load(QStringLiteral("fr")));
        QCOMPARE(cancel(), QStringLiteral("Annuler"));
    }

    void nothingLeftInstalledOnceGone()
    {
        {
            Messages messages;
            QtTranslations translations(messages);
            QVERIFY(messages.load(QStringLiteral("fr")));
        }
        // Both objects are gone at this point, and no French translation is left behind in the
        // application.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
};

DUVUVED_TEST(QtTranslationsTest)
#include "tst_QtTranslations.moc"
