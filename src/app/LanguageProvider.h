#pragma once

#include <QObject>
#include <QString>

namespace duvuved {

class Messages;

// The active language and the user's persisted choice of it ("language" in QSettings).
class LanguageProvider : public QObject
{
    Q_OBJECT
public:
    explicit LanguageProvider(Messages &messages, QObject *parent = nullptr);

    QString currentLocale() const { return m_currentLocale; }
    bool isChanging() const { return m_isChanging; }

    // Loads and activates the catalog of `code`, then persists the choice. Choosing the
    // current language does nothing; a failed load keeps language and setting as they were.
    void changeLanguage(const QString &code);
    // Applies the persisted choice once the holders exist at start-up.
    void applyPersistedLanguage();

Q_SIGNALS:
    void currentLocaleChanged(const QString &code);
    void isChangingChanged(bool changing);

private:
    Messages &m_messages;
    QString m_currentLocale = QStringLiteral("fr");
    bool m_isChanging = false;
};

} // namespace duvuved
