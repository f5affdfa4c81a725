#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace duvuved {

// Message catalog access: the active language's catalog and the lookup every view uses.
// Views look texts up at the moment they show them and re-read them on QEvent::LanguageChange.
class Messages : public QObject
{
    Q_OBJECT
public:
    explicit Messages(QObject *parent = nullptr);
    ~Messages() override;

    // The formatted message of the active language; the bare identifier when it is missing.
    QString text(const QString &id, const QVariantMap &values = {}) const;
    // The same as rich text: numbered spans <0>…</0> become bold, empty elements <1/> line
    // breaks, and everything else is escaped for display in a rich-text label.
    QString richText(const QString &id, const QVariantMap &values = {}) const;
    bool contains(const QString &id) const;

    // The active language code, empty before the first catalog is active.
    QString activeLanguage() const { return m_active; }

    // Loads the packaged catalog of `code` and makes it active. On failure logs
    // "Failed to load locale <code>: <error>", leaves the active catalog as it was and
    // returns false with the error in `error`.
    bool load(const QString &code, QString *error = nullptr);

Q_SIGNALS:
    void activeLanguageChanged(const QString &code);

private:
    QString m_active;
    QHash<QString, QString> m_raw; // placeholder until the formatter lands
};

} // namespace duvuved
