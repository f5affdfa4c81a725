/*
 * Loads one JSON catalog per language and serves formatted lookups. load reads and compiles a
 * whole catalog into a local hash through readCatalog and swaps it in only on success. It then
 * updates the locale, emits activeLanguageChanged when the code differs, and sends
 * QEvent::LanguageChange to the application. text and richText look an identifier up in the active
 * hash and format it with the active locale. A missing identifier comes back as itself.
 */
#include "Messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace duvuved {

Q_LOGGING_CATEGORY(lcMessages, "duvuved.messages")

namespace {

// A catalog is a few hundred short messages; anything far larger is not one.
constexpr qint64 kMaxCatalogBytes = 8 * 1024 * 1024;

bool isLanguageCode(const QString &code)
{
    // Accepts two or three lowercase letters with an optional region, e.g. "fr" or "pt_BR". The
    // code becomes part of a file path, so anything else, such as "../x", is refused before any
    // file is opened.
    static const QRegularExpression pattern(QStringLiteral("^[a-z]{2,3}(_[A-Z]{2})?$"));
    return pattern.match(code).hasMatch();
}

} // namespace

Messages::Messages(QObject *parent) : Messages(QStringLiteral(":/locales"), parent) {}

Messages::Messages(const QString &catalogDirectory, QObject *parent)
    : QObject(parent), m_catalogDirectory(catalogDirectory)
{
}

Messages::~Messages() = default;

QString Messages::text(const QString &id, const QVariantMap &values) const
{
    const auto it = m_catalog.constFind(id);
    if (it == m_catalog.constEnd())
        return id;
    return it->format(values, m_locale, MessageFormat::Markup::Plain);
}

QString Messages::richText(const QString &id, const QVariantMap &values) const
{
    const auto it = m_catalog.constFind(id);
    // The identifier is escaped, so a missing message shows its literal text in a rich label.
    if (it == m_catalog.constEnd())
        return id.toHtmlEscaped();
    return it->format(values, m_locale, MessageFormat::Markup::Rich);
}

bool Messages::contains(const QString &id) const
{
    return m_catalog.contains(id);
}

bool Messages::load(const QString &code, QString *error)
{
    QHash<QString, MessageFormat> catalog;
    QString why;
    if (!readCatalog(code, catalog, &why)) {
        qCWarning(lcMessages).noquote()
            << QStringLiteral("Failed to load locale %1:").arg(code) << why;
        if (error)
            *error = why;
        return false;
    }
    // Assigned only after the whole catalog has been read, so a failed read leaves the previous
    // catalog, locale and code as they were.
    m_catalog = std::move(catalog);
    m_locale = QLocale(code);
    // Reloading the active code still replaces the catalog and sends LanguageChange, but emits no
    // activeLanguageChanged.
    const bool changed = m_active != code;
    m_active = code;
    if (changed)
        Q_EMIT activeLanguageChanged(code);
    // With no application object, only the catalog, locale and code change.
    if (auto *app = QCoreApplication::instance()) {
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(app, &event);
    }
    return true;
}

bool Messages::readCatalog(const QString &code, QHash<QString, MessageFormat> &catalog,
                           QString *error) const
{
    if (!isLanguageCode(code)) {
        *error = QStringLiteral("\"%1\" is not a language code").arg(code);
        return false;
    }
    QFile file(m_catalogDirectory + QLatin1Char('/') + code + QLatin1String(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no catalog is packaged for this language");
        return false;
    }
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > kMaxCatalogBytes) {
        *error = QStringLiteral("the catalog is too large");
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error =
            QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
        return false;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("the catalog is not an object of messages");
        return false;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A value that is not a string is skipped with a warning, and the other messages still
        // load.
        if (!it.value().isString()) {
            qCWarning(lcMessages).noquote()
                << QStringLiteral("Ignored message %1 of locale %2: not a text")
                       .arg(it.key(), code);
            continue;
        }
        QString fault;
        // A malformed source is still inserted, as a literal of its source text, so the lookup
        // shows that text and not the bare identifier.
        catalog.insert(it.key(), MessageFormat::compile(it.value().toString(), &fault));
        if (!fault.isEmpty()) {
            qCWarning(lcMessages).noquote()
                << QStringLiteral("Malformed message %1 of locale %2:").arg(it.key(), code)
                << fault;
        }
    }
    return true;
}

} // namespace duvuved
