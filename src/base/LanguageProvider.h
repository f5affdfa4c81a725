#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace duvuved {

class Messages;

// A language the interface speaks: its code and the name the language menu shows for it.
struct Language
{
    QString code;
    QString name;

    bool operator==(const Language &) const = default;
};

// The active language and the user's persisted choice of it ("language" in QSettings).
class LanguageProvider : public QObject
{
    Q_OBJECT
public:
    explicit LanguageProvider(Messages &messages, QObject *parent = nullptr);

    // The languages in menu order; the first is the default.
    static QList<Language> languages();
    static QString defaultLanguage();

    QString currentLocale() const { return m_currentLocale; }
    bool isChanging() const { return m_isChanging; }

    // Switches to the language `code`: isChanging is set at once, the catalog loads on a later
    // turn of the event loop (so a spinner can show), then the language becomes current, the
    // choice is persisted and changeFinished is emitted. Choosing the current language does
    // nothing; a failed load logs "Failed to change language: <error>" and keeps language,
    // catalog and setting as they were. A choice made while a switch is under way replaces
    // the one still waiting.
    void changeLanguage(const QString &code);
    // Applies the persisted choice once the holders exist at start-up. A persisted code
    // without a catalog leaves the language as it is and the setting untouched.
    void applyPersistedLanguage();

Q_SIGNALS:
    void currentLocaleChanged(const QString &code);
    void isChangingChanged(bool changing);
    // A switch started by changeLanguage has ended, well or not.
    void changeFinished(const QString &code, bool succeeded);

private:
    void finishChange();
    void setChanging(bool changing);

    Messages &m_messages;
    QString m_currentLocale = defaultLanguage();
    QString m_pendingCode;
    bool m_isChanging = false;
};

} // namespace duvuved
