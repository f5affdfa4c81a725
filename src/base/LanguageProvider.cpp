/*
 * Keeps the active interface language and runs each switch in two steps. changeLanguage records
 * the wanted code and raises the changing flag. finishChange, posted to a later turn of the event
 * loop, loads the catalog through Messages, persists the code and emits the signals. m_pendingCode
 * is the only hand-off between the two steps, so a request made while a switch waits overwrites
 * it, and the one queued finishChange applies the latest request.
 */
#include "LanguageProvider.h"

#include "Messages.h"

#include <QSettings>
#include <QTimer>

namespace duvuved {

namespace {

const QString &settingKey()
{
    static const QString key = QStringLiteral("language");
    return key;
}

} // namespace

LanguageProvider::LanguageProvider(Messages &messages, QObject *parent)
    : QObject(parent), m_messages(messages)
{
}

QList<Language> LanguageProvider::languages()
{
    return {{QStringLiteral("fr"), QStringLiteral("Français")},
            {QStringLiteral("en"), QStringLiteral("English")}};
}

QString LanguageProvider::defaultLanguage()
{
    return QStringLiteral("fr");
}

void LanguageProvider::changeLanguage(const QString &code)
{
    // No second finishChange is posted here; the queued one reads whatever code was stored last.
    if (m_isChanging) {
        m_pendingCode = code;
        return;
    }
    if (code == m_currentLocale)
        return;
    m_pendingCode = code;
    setChanging(true);
    QTimer::singleShot(0, this, &LanguageProvider::finishChange);
}

void LanguageProvider::finishChange()
{
    const QString code = m_pendingCode;
    m_pendingCode.clear();
    bool succeeded = true;
    // A later request may have brought back the current code (fr→en→fr before the turn runs); then
    // nothing loads and the switch still ends as succeeded.
    if (code != m_currentLocale) {
        QString error;
        succeeded = m_messages.load(code, &error);
        if (succeeded) {
            m_currentLocale = code;
            QSettings().setValue(settingKey(), code);
            Q_EMIT currentLocaleChanged(code);
        } else {
            qCWarning(lcMessages).noquote() << "Failed to change language:" << error;
        }
    }
    setChanging(false);
    Q_EMIT changeFinished(code, succeeded);
}

void LanguageProvider::setChanging(bool changing)
{
    if (m_isChanging == changing)
        return;
    m_isChanging = changing;
    Q_EMIT isChangingChanged(changing);
}

void LanguageProvider::applyPersistedLanguage()
{
    const QString saved = QSettings().value(settingKey()).toString();
    // The default is current from construction, so a saved default needs no load.
    if (!saved.isEmpty() && saved != defaultLanguage())
        changeLanguage(saved);
}

} // namespace duvuved
