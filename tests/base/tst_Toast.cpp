/*
 * Tests ToastProvider, which holds one transient message with a severity, an open state and a
 * countdown, and Toast, the widget that shows it as a filled Notice at the bottom right of its
 * host. The fixture builds a French catalog, a host with a focused KeyRecorder standing for the
 * canvas, and a Toast bound to the provider; the provider-only tests skip the widgets. The cases
 * cover replacing an open toast, placement after resize, and closing by Escape, close button or
 * timeout. They also cover which inputs leave it open, signals fired only on real change, and the
 * text form of each Severity.
 */
#include "TestRegistry.h"

#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Notice.h"
#include "base/widgets/Toast.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

using namespace duvuved;

namespace {

// Stands for the canvas: a focused widget that records the keys reaching it.
class KeyRecorder : public QWidget
{
public:
    using QWidget::QWidget;
    // Keys in arrival order, compared against whole expected lists.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

} // namespace

class ToastTest : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        Messages messages;
        ToastProvider provider;
        QWidget host;
        // Owned by host through the Qt parent; members are destroyed in reverse order, so host and
        // its Toast go before provider and messages, which Toast refers to.
        KeyRecorder *canvas = nullptr;
        Toast *toast = nullptr;

        Fixture()
        {
            // French is loaded so the close button's accessible name can be checked as "Fermer".
            messages.load(QStringLiteral("fr"));
            host.resize(800, 600);
            canvas = new KeyRecorder(&host);
            canvas->setGeometry(0, 0, 800, 600);
            canvas->setFocusPolicy(Qt::StrongFocus);
            toast = new Toast(provider, messages, &host);
            host.show();
            canvas->setFocus();
        }
    };

private slots:
    void startsClosed()
    {
        Fixture f;
        QVERIFY(!f.provider.isOpen());
        QVERIFY(!f.toast->isVisible());
        // The defaults are info severity and a 6000 ms duration.
        QCOMPARE(toString(f.provider.severity()), QStringLiteral("info"));
        QCOMPARE(f.provider.duration(), 6000);
    }

    void secondCallReplacesFirst()
    {
        Fixture f;
        f.provider.toast(QStringLiteral("Premier"), Severity::Error);
        f.provider.toast(QStringLiteral("Second"), Severity::Success);
        QVERIFY(f.toast->isVisible());
        QCOMPARE(f.toast->notice()->text(), QStringLiteral("Second"));
        QCOMPARE(toString(f.toast->notice()->severity()), QStringLiteral("success"));
        QCOMPARE(f.toast->notice()->variant(), Notice::Variant::Filled);
        // A replacement reuses the one Toast widget instead of adding another.
        QCOMPARE(f.host.findChildren<Toast *>().size(), 1);
        // Bottom-right of the host, clear of its edges.
        const QRect g = f.toast->geometry();
        // QRect::right() is x + width - 1, so a 24-pixel margin gives 800 - 24 - 1 = 775.
        QCOMPARE(g.right(), f.host.width() - 24 - 1);
        QCOMPARE(g.bottom(), f.host.height() - 24 - 1);
        QVERIFY(g.width() >= 288);
    }

    void followsHostResize()
    {
        Fixture f;
        f.provider.toast(QStringLiteral("Message"));
        f.host.resize(1000, 700);
        // QTRY_ waits for the repositioning that follows the host's resize event.
        QTRY_COMPARE(f.toast->geometry().right(), 1000 - 24 - 1);
        QCOMPARE(f.toast->geometry().bottom(), 700 - 24 - 1);
    }

    void escapeClosesAndStillReachesCanvas()
    {
        Fixture f;
        // The key clicks below need the host to be the active window for focus to hold.
        QVERIFY(QTest::qWaitForWindowActive(&f.host));
        f.canvas->setFocus();
        f.provider.toast(QStringLiteral("Message"), Severity::Warning);
        QVERIFY(f.toast->isVisible());
        QTest::keyClick(f.canvas, Qt::Key_Escape);
        QVERIFY(!f.provider.isOpen());
        QVERIFY(!f.toast->isVisible());
        // Escape closes the toast without being consumed: the canvas still records it.
        QCOMPARE(f.canvas->keys, QList<int>{Qt::Key_Escape});
        // Once closed, Escape only reaches the canvas.
        QTest::keyClick(f.canvas, Qt::Key_Escape);
        QCOMPARE(f.canvas->keys.size(), 2);
    }

    void otherKeysAndClicksLeaveItOpen()
    {
        Fixture f;
        f.provider.toast(QStringLiteral("Message"));
        QTest::keyClick(f.canvas, Qt::Key_A);
        QTest::mouseClick(f.canvas, Qt::LeftButton, {}, QPoint(100, 100));
        // Clicking the notice body does not dismiss it.
        QTest::mouseClick(f.toast->notice(), Qt::LeftButton, {}, QPoint(40, 10));
        QVERIFY(f.provider.isOpen());
        QVERIFY(f.toast->isVisible());
    }

    void closeButtonCloses()
    {
        Fixture f;
        f.provider.toast(QStringLiteral("Message"), Severity::Error);
        QSignalSpy spy(&f.provider, &ToastProvider::openChanged);
        ActionButton *close = f.toast->notice()->closeButton();
        QVERIFY(close->isVisible());
        QCOMPARE(close->accessibleName(), QStringLiteral("Fermer"));
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        QVERIFY(!f.provider.isOpen());
        QVERIFY(!f.toast->isVisible());
        // Exactly one openChanged for the close.
        QCOMPARE(spy.size(), 1);
    }

    void closesAfterItsDuration()
    {
        Fixture f;
        // The third argument is the duration in milliseconds.
        f.provider.toast(QStringLiteral("Bref"), Severity::Info, 50);
        QVERIFY(f.toast->isVisible());
        QTRY_VERIFY(!f.provider.isOpen());
        QVERIFY(!f.toast->isVisible());
    }

    void replacementRestartsCountdown()
    {
        ToastProvider provider;
        provider.toast(QStringLiteral("Premier"), Severity::Info, 50);
        provider.toast(QStringLiteral("Second"), Severity::Info, 60000);
        // The spy starts after both calls, so it sees only a later close; 200 ms covers the first
        // call's 50 ms several times over.
        QSignalSpy spy(&provider, &ToastProvider::openChanged);
        // The first call's 50 ms no longer apply.
        QVERIFY(!spy.wait(200));
        QVERIFY(provider.isOpen());
    }

    void nonPositiveDurationStaysUntilClosed()
    {
        ToastProvider provider;
        provider.toast(QStringLiteral("Reste"), Severity::Warning, 0);
        QSignalSpy spy(&provider, &ToastProvider::openChanged);
        // A zero duration starts no countdown: nothing changes within 150 ms.
        QVERIFY(!spy.wait(150));
        QVERIFY(provider.isOpen());
        provider.close();
        QVERIFY(!provider.isOpen());
    }

    void signalsOnlyOnRealChange()
    {
        ToastProvider provider;
        QSignalSpy message(&provider, &ToastProvider::messageChanged);
        QSignalSpy severity(&provider, &ToastProvider::severityChanged);
        QSignalSpy open(&provider, &ToastProvider::openChanged);
        provider.toast(QStringLiteral("A"));
        provider.toast(QStringLiteral("A"));
        provider.toast(QStringLiteral("A"), Severity::Error);
        // The repeated identical call emits nothing, and the third call changes only the severity;
        // the second close is a no-op, so open counts just the opening and one close.
        QCOMPARE(message.size(), 1);
        QCOMPARE(severity.size(), 1);
        QCOMPARE(open.size(), 1);
        provider.close();
        provider.close();
        QCOMPARE(open.size(), 2);
    }

    void severityTextForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("severity");
        QTest::newRow("success") << "success" << int(Severity::Success);
        QTest::newRow("info") << "info" << int(Severity::Info);
        QTest::newRow("warning") << "warning" << int(Severity::Warning);
        QTest::newRow("error") << "error" << int(Severity::Error);
    }
    void severityTextForms()
    {
        QFETCH(QString, text);
        QFETCH(int, severity);
        QCOMPARE(toString(Severity(severity)), text);
        QCOMPARE(severityFromString(text), std::optional<Severity>(Severity(severity)));
        // Parsing is case-sensitive: the upper-case form is rejected.
        QVERIFY(!severityFromString(text.toUpper()));
    }
};

DUVUVED_TEST(ToastTest)
#include "tst_Toast.moc"
