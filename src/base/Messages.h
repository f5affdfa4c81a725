#pragma once

#include "MessageFormat.h"

#include <QHash>
#include <QLocale>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QVariantMap>

// Marks a message identifier that is kept in a table and looked up later, so that the catalog
// check finds it: {WorkflowStep::ImageLoaded, DUVUVED_MESSAGE_ID("workflow.step.image")}.
// Lookups with the identifier written in the call need no mark:
// messages.text(QStringLiteral("panel.save")).
#define DUVUVED_MESSAGE_ID(id) QStringLiteral(id)

namespace duvuved {

Q_DECLARE_LOGGING_CATEGORY(lcMessages)

// Message catalog access: the active language's catalog and the lookup every view uses.
// Views look texts up at the moment they show them and re-read them on QEvent::LanguageChange.
class Messages : public QObject
{
    Q_OBJECT
public:
    // Catalogs come from the packaged resources.
    explicit Messages(QObject *parent = nullptr);
    // Catalogs come from `catalogDirectory`, one "<code>.json" per language.
    explicit Messages(const QString &catalogDirectory, QObject *parent = nullptr);
    ~Messages() override;

    // The formatted message of the active language; the bare identifier when it is missing.
    QString text(const QString &id, const QVariantMap &values = {}) const;
    // The same as rich text: numbered spans <0>…</0> become bold, empty elements <1/> line
    // breaks, and everything else is escaped for display in a rich-text label.
    QString richText(const QString &id, const QVariantMap &values = {}) const;
    bool contains(const QString &id) const;

    // The active language code, empty before the first catalog is active.
    QString activeLanguage() const { return m_active; }
    // The number format and plural rules of the active language.
    QLocale locale() const { return m_locale; }

    // Loads the catalog of `code` and makes it active, then sends QEvent::LanguageChange to
    // the application so that every widget re-reads its texts. On failure logs
    // "Failed to load locale <code>: <error>", leaves the active catalog as it was and
    // returns false with the error in `error`. A message whose source is malformed stays in
    // the catalog as its source text, and the fault is logged.
    bool load(const QString &code, QString *error = nullptr);

Q_SIGNALS:
    void activeLanguageChanged(const QString &code);

private:
    bool readCatalog(const QString &code, QHash<QString, MessageFormat> &catalog,
                     QString *error) const;

    QString m_catalogDirectory;
    QString m_active;
    QLocale m_locale;
    QHash<QString, MessageFormat> m_catalog;
};

} // namespace duvuved
