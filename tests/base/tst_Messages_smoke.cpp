/*
 * Checks that a message catalog loaded for French gives back an unknown identifier as its own
 * text, so a missing entry stays visible.
 */
#include "TestRegistry.h"

#include "base/Messages.h"

#include <QTest>

using namespace duvuved;

class MessagesSmokeTest : public QObject
{
    Q_OBJECT
private slots:
    void missingIdentifierShowsItself()
    {
        Messages messages;
        QVERIFY(messages.load(QStringLiteral("fr")));
        QCOMPARE(messages.text(QStringLiteral("no.such.id")), QStringLiteral("no.such.id"));
    }
};

DUVUVED_TEST(MessagesSmokeTest)
#include "tst_Messages_smoke.moc"
