/*
 * Holds the current locale and switches it through Messages, persisting each successful choice
 * under "language" in QSettings. isChangingChanged brackets every real switch, true before the
 * load and false after it, whether or not the load succeeds.
 */
#include "LanguageProvider.h"

#include "Messages.h"

#include <QSettings>

namespace duvuved {

LanguageProvider::LanguageProvider(Messages &messages, QObject *parent)
    : QObject(parent), m_messages(messages)
{
}

void LanguageProvider::changeLanguage(const QString &code)
{
    if (code == m_currentLocale)
        return;
    // The flag stays set for the whole load; listeners such as the language button react to both
    // edges.
    m_isChanging = true;
    Q_EMIT isChangingChanged(true);
    if (m_messages.load(code)) {
        m_currentLocale = code;
        // The setting is written only after a successful load, so a missing catalog is never
        // persisted.
        QSettings().setValue(QStringLiteral("language"), code);
        Q_EMIT currentLocaleChanged(code);
    }
    m_isChanging = false;
    Q_EMIT isChangingChanged(false);
}

void LanguageProvider::applyPersistedLanguage()
{
    const QString saved = QSettings().value(QStringLiteral("language")).toString();
    // An empty value means nothing was saved; "fr" is the starting locale, so applying it would
    // change nothing.
    if (!saved.isEmpty() && saved != QLatin1String("fr"))
        changeLanguage(saved);
}

} // namespace duvuved
