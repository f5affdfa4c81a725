/*
 * Keeps one language's messages as a flat id-to-text map loaded from a packaged JSON file. text()
 * substitutes {key} placeholders. A successful load replaces the whole map, emits
 * activeLanguageChanged and sends a LanguageChange event to the application so views re-read their
 * texts.
 */
#include "Messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace duvuved {

Q_LOGGING_CATEGORY(lcMessages, "duvuved.messages")

Messages::Messages(QObject *parent) : QObject(parent) {}
Messages::~Messages() = default;

QString Messages::text(const QString &id, const QVariantMap &values) const
{
    // A missing id comes back as the id itself, so a gap in a catalog shows up on screen instead
    // of leaving an empty label.
    auto it = m_raw.constFind(id);
    if (it == m_raw.constEnd())
        return id;
    QString out = *it;
    // Every {key} is replaced by its value. Example: "{count} photos" with count 3 gives "3
    // photos". A placeholder with no value stays as written.
    for (auto v = values.constBegin(); v != values.constEnd(); ++v)
        out.replace(QLatin1Char('{') + v.key() + QLatin1Char('}'), v.value().toString());
    return out;
}

QString Messages::richText(const QString &id, const QVariantMap &values) const
{
    // Escaping is applied after substitution, so markup inside values is escaped too.
    return text(id, values).toHtmlEscaped();
}

bool Messages::contains(const QString &id) const
{
    return m_raw.contains(id);
}

bool Messages::load(const QString &code, QString *error)
{
    // Catalogs are read from the Qt resource path :/locales/<code>.json.
    QFile file(QStringLiteral(":/locales/%1.json").arg(code));
    if (!file.open(QIODevice::ReadOnly)) {
        const QString why = QStringLiteral("no catalog is packaged for this language");
        qCWarning(lcMessages).noquote()
            << QStringLiteral("Failed to load locale %1:").arg(code) << why;
        if (error)
            *error = why;
        return false;
    }
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    // The old map is cleared only after the file has opened. A JSON value that is not a string is
    // stored as an empty string.
    m_raw.clear();
    for (auto it = object.begin(); it != object.end(); ++it)
        m_raw.insert(it.key(), it.value().toString());
    m_active = code;
    Q_EMIT activeLanguageChanged(code);
    // The event is sent only if an application object exists, so loading works before one is
    // created.
    if (auto *app = QCoreApplication::instance()) {
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(app, &event);
    }
    return true;
}

} // namespace duvuved
