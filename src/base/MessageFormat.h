#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace duvuved {

// One message of a catalog, compiled once from its message-format source:
//   "Version: {version}"                              placeholder
//   "{count, plural, one {# cell} other {# cells}}"   plural with "#" for the count
//   "{n, plural, =0 {none} other {#}}"                exact-number form
//   "Selected: <0>{0}</0><1/>"                        numbered span and empty element
//   "caf\u00e9", "\x41"                               escapes, decoded into the literal text
// Apostrophes are ordinary characters ("Charger l'image", "d'{mode}"); an escaped brace such
// as \u007B is a literal brace.
class MessageFormat
{
public:
    // How numbered tags come out: Plain keeps only their content; Rich turns spans into bold,
    // empty elements into line breaks and escapes all other text for a rich-text label.
    enum class Markup { Plain, Rich };

    struct PluralForm;
    struct Part
    {
        enum class Kind { Literal, Placeholder, Plural, Count, SpanStart, SpanEnd, EmptyElement };
        Kind kind = Kind::Literal;
        QString text;                  // literal text, or the placeholder / plural name
        int tag = 0;                   // the number of a tag
        std::vector<PluralForm> forms; // plural forms in source order
    };
    struct PluralForm
    {
        QString selector;            // "one", "other", ... or "=N"
        std::optional<double> exact; // N of an exact-number form
        std::vector<Part> parts;
    };

    MessageFormat() = default;

    // Compiles `source`. Malformed source gives a message that shows the source unchanged,
    // with the reason in `error`; an empty `error` means the source compiled.
    static MessageFormat compile(const QString &source, QString *error = nullptr);
    // A message that is the text as it stands.
    static MessageFormat literal(const QString &text);

    // The message with `values` filled in. Placeholders show their value as plain text
    // (numbers without grouping) and nothing when no value is given; a plural picks its form
    // by the plural rules of `locale`'s language and writes "#" in `locale`'s number format.
    QString format(const QVariantMap &values, const QLocale &locale, Markup markup) const;

    // The names of the placeholders and plurals, sorted, each once.
    QStringList argumentNames() const;

private:
    explicit MessageFormat(std::vector<Part> parts) : m_parts(std::move(parts)) {}

    std::vector<Part> m_parts;
};

} // namespace duvuved
