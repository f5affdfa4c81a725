/*
 * Checks the language menu button against two temporary catalogs, French and English, and against
 * a probe label that shows the effect of a switch. Before each test, init removes the saved
 * language setting, loads French, and builds the provider, probe and button in a shown window;
 * cleanup takes these down in reverse order. The tests compare grabbed pixels to see the hover
 * background and the spinner in the primary colour. They check the menu's position and entries,
 * and they follow a switch that runs in the background: the button is disabled and the menu stays
 * open until changeFinished. They also check that picking the current language, or clicking
 * outside the menu, changes nothing.
 */
#include "TestRegistry.h"

#include "app/LanguageMenu.h"
#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "base/widgets/Theme.h"

#include <QFile>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace duvuved;

namespace {

// A view that re-reads its text on every language change, as every view of the program does.
class ProbeLabel : public QLabel
{
public:
    // The text is set once at construction, so the label reads correctly before any language
    // change arrives.
    explicit ProbeLabel(const Messages &messages) : m_messages(messages) { retranslate(); }

protected:
    void changeEvent(QEvent *event) override
    {
        // The label retranslates only on LanguageChange, but every event still goes on to QLabel
        // so its own handling is kept.
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        QLabel::changeEvent(event);
    }

private:
    void retranslate() { setText(m_messages.text(QStringLiteral("probe"))); }
    // The label holds a reference, so messages must outlive it. init creates messages first, and
    // cleanup destroys the window, and the label with it, before messages.
    const Messages &m_messages;
};

// If the file cannot be opened, the failure is recorded and only this helper returns, so the test
// case goes on without that catalog.
void writeCatalog(const QString &path, const QJsonObject &messages)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(messages).toJson());
}

// Counts the pixels whose red, green and blue are each within 39 of the theme's primary colour. A
// pixel 39 away in every channel counts, while one 40 away in any channel does not. Tests use the
// count to detect the primary-coloured spinner.
int primaryPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - Theme::primary.red()) < 40 &&
                qAbs(c.green() - Theme::primary.green()) < 40 &&
                qAbs(c.blue() - Theme::primary.blue()) < 40)
                ++count;
        }
    }
    return count;
}

// Returns the first menu action whose text matches exactly, or null if none does.
QAction *entry(QMenu *menu, const QString &name)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->text() == name)
            return action;
    }
    return nullptr;
}

} // namespace

class LanguageMenuTest : public QObject
{
    Q_OBJECT
private slots:
    // Both catalogs carry the same tooltip, so the tooltip check holds in either language. Only
    // the probe text differs between them.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString tooltip = QStringLiteral("Changer la langue / Change language");
        writeCatalog(m_dir.filePath(QStringLiteral("fr.json")),
                     {{"language.menu.tooltip", tooltip}, {"probe", "Bonjour"}});
        writeCatalog(m_dir.filePath(QStringLiteral("en.json")),
                     {{"language.menu.tooltip", tooltip}, {"probe", "Hello"}});
    }

    void init()
    {
        // The default QSettings is shared by every test, so a language saved by an earlier test
        // would otherwise change the starting state.
        QSettings().remove(QStringLiteral("language"));
        m_messages = std::make_unique<Messages>(m_dir.path());
        QVERIFY(m_messages->load(QStringLiteral("fr")));
        m_language = std::make_unique<LanguageProvider>(*m_messages);
        m_window = std::make_unique<QWidget>();
        auto *layout = new QHBoxLayout(m_window.get());
        m_probe = new ProbeLabel(*m_messages);
        m_button = new LanguageMenu(*m_language, *m_messages);
        layout->addWidget(m_probe);
        layout->addWidget(m_button);
        m_window->move(100, 100);
        m_window->show();
        // The window must be exposed before the tests grab pixels, hover, or click.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        // The window goes first because the probe and the button hold references to the provider
        // and the messages, which are released after it.
        m_window.reset();
        m_language.reset();
        m_messages.reset();
        QSettings().remove(QStringLiteral("language"));
    }

    void buttonShowsTheGlobeAndTooltip()
    {
        QCOMPARE(m_button->toolTip(), QStringLiteral("Changer la langue / Change language"));
        QVERIFY(!m_button->icon().isNull());
        QVERIFY(m_button->isEnabled());
        QVERIFY(!m_button->languageMenu()->isVisible());
    }

    void hoverShowsABackground()
    {
        // The point is near the top middle of the button, on the rim of the round background and
        // clear of the globe glyph. When idle it matches the palette's window colour. When hovered
        // it must be darker, but still not the primary colour.
        const QImage idle = m_button->grab().toImage();
        // Away from the glyph, near the rim of the round background.
        const QPoint rim(m_button->width() / 2, 3);
        QCOMPARE(idle.pixelColor(rim), m_button->palette().color(QPalette::Window));
        QTest::mouseMove(m_button);
        QTRY_VERIFY(m_button->underMouse());
        const QImage hovered = m_button->grab().toImage();
        QVERIFY(hovered.pixelColor(rim).lightness() < idle.pixelColor(rim).lightness());
        QVERIFY(primaryPixels(hovered) == 0);
    }

    void menuOpensBelowRightAligned()
    {
        QTest::mouseClick(m_button, Qt::LeftButton);
        QMenu *menu = m_button->languageMenu();
        QTRY_VERIFY(menu->isVisible());
        const QPoint buttonBottomRight = m_button->mapToGlobal(m_button->rect().bottomRight());
        // The menu's right edge lines up with the button's right edge, and its top sits one pixel
        // below the button's bottom.
        QCOMPARE(menu->geometry().right(), buttonBottomRight.x());
        QCOMPARE(menu->geometry().top(), buttonBottomRight.y() + 1);

        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Français"));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("English"));
        // French is checked because the messages were loaded in French.
        QVERIFY(actions.at(0)->isChecked());
        QVERIFY(!actions.at(1)->isChecked());
        QCOMPARE(menu->font().pixelSize(), 14);
    }

    void choosingEnglishSwitchesThenCloses()
    {
        const QImage idle = m_button->grab().toImage();
        QCOMPARE(primaryPixels(idle), 0);
        QCOMPARE(m_probe->text(), QStringLiteral("Bonjour"));

        QTest::mouseClick(m_button, Qt::LeftButton);
        QMenu *menu = m_button->languageMenu();
        QTRY_VERIFY(menu->isVisible());
        QSignalSpy finishedSpy(m_language.get(), &LanguageProvider::changeFinished);
        QAction *english = entry(menu, QStringLiteral("English"));
        QVERIFY(english);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(english).center());

        // The switch is under way: the menu waits for it, the button spins and is disabled.
        QVERIFY(m_language->isChanging());
        QVERIFY(menu->isVisible());
        QVERIFY(!m_button->isEnabled());
        QVERIFY(primaryPixels(m_button->grab().toImage()) > 10);

        // QSignalSpy::wait returns true only if changeFinished arrives within its default timeout
        // of five seconds.
        QVERIFY(finishedSpy.wait());
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(m_button->isEnabled());
        QCOMPARE(m_language->currentLocale(), QStringLiteral("en"));
        // A completed switch is saved under the "language" settings key, and the probe's text
        // follows through its LanguageChange handler.
        QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
        QTRY_COMPARE(m_probe->text(), QStringLiteral("Hello"));
        QCOMPARE(primaryPixels(m_button->grab().toImage()), 0);

        QTest::mouseClick(m_button, Qt::LeftButton);
        QTRY_VERIFY(menu->isVisible());
        // When the menu is reopened, the check mark has moved to English.
        QVERIFY(english->isChecked());
        QVERIFY(!entry(menu, QStringLiteral("Français"))->isChecked());
    }

    void choosingTheCurrentLanguageOnlyCloses()
    {
        // No isChangingChanged emission and no saved setting show that choosing the language
        // already in use starts no switch.
        QSignalSpy changingSpy(m_language.get(), &LanguageProvider::isChangingChanged);
        QMenu *menu = m_button->languageMenu();
        QTest::mouseClick(m_button, Qt::LeftButton);
        QTRY_VERIFY(menu->isVisible());
        QAction *french = entry(menu, QStringLiteral("Français"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(french).center());
        QTRY_VERIFY(!menu->isVisible());

        // The keyboard does the same.
        QTest::mouseClick(m_button, Qt::LeftButton);
        QTRY_VERIFY(menu->isVisible());
        menu->setActiveAction(french);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());

        // The short wait lets any queued events run before the test checks that nothing changed.
        QTest::qWait(20);
        QCOMPARE(changingSpy.count(), 0);
        QCOMPARE(m_language->currentLocale(), QStringLiteral("fr"));
        QCOMPARE(m_probe->text(), QStringLiteral("Bonjour"));
        QVERIFY(!QSettings().contains(QStringLiteral("language")));
    }

    void clickingElsewhereChangesNothing()
    {
        QSignalSpy changingSpy(m_language.get(), &LanguageProvider::isChangingChanged);
        QMenu *menu = m_button->languageMenu();
        QTest::mouseClick(m_button, Qt::LeftButton);
        QTRY_VERIFY(menu->isVisible());
        // This point lies outside the menu in the menu's own coordinates, so the click lands
        // outside the popup and closes it.
        QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(-50, -50));
        QTRY_VERIFY(!menu->isVisible());
        QTest::qWait(20);
        QCOMPARE(changingSpy.count(), 0);
        QCOMPARE(m_language->currentLocale(), QStringLiteral("fr"));
    }

private:
    // The directory lives as long as the test object, so the catalogs written once in initTestCase
    // are there for every test. It is declared first, so it is destroyed last.
    QTemporaryDir m_dir;
    std::unique_ptr<Messages> m_messages;
    std::unique_ptr<LanguageProvider> m_language;
    std::unique_ptr<QWidget> m_window;
    ProbeLabel *m_probe = nullptr;
    LanguageMenu *m_button = nullptr;
};

DUVUVED_TEST(LanguageMenuTest)
#include "tst_LanguageMenu.moc"
