/*
 * Renders compiled messages. format walks the part tree with the given values, locale and markup,
 * writing literals and placeholders as text. It picks one form of each plural and recurses into
 * it, with that plural's formatted count as the text for '#'. Markup decides whether tags add bold
 * and line breaks and whether text is HTML-escaped. compile hands the source to
 * MessageFormatParser and, if parsing fails, falls back to the source as a single literal.
 */
#include "MessageFormat.h"

#include "MessageFormatParser.h"
#include "PluralRules.h"

#include <QMetaType>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace duvuved {

namespace {

using Part = MessageFormat::Part;
using Markup = MessageFormat::Markup;

// Numbers print as ECMAScript prints them: no grouping, the shortest digits that read back
// to the same value, "-0" as "0".
QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // -0.0 compares equal to 0.0, so it also prints as "0".
    if (value == 0.0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    // Outside this range ECMAScript uses exponent form; the regex drops leading zeros of the
    // exponent, so a padded "e-07" becomes "e-7", and the lookahead keeps the last digit.
    if (magnitude >= 1e21 || magnitude < 1e-6) {
        // "1e+21" and "1e-7": no padding zero in the exponent.
        QString text = QString::number(value, 'e', QLocale::FloatingPointShortest);
        static const QRegularExpression padding(QStringLiteral("e([+-])0+(?=\\d)"));
        return text.replace(padding, QStringLiteral("e\\1"));
    }
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString plainText(const QVariant &value)
{
    // A missing key gives an invalid QVariant, so an absent value prints as nothing.
    if (!value.isValid() || value.isNull())
        return {};
    // Integer types fall to toString, which does not group digits; floating values go through
    // numberText for their shortest round-trip digits.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return value.toString();
    }
}

// The count of a plural: a number, or a text that reads as one.
std::optional<double> countOf(const QVariant &value)
{
    if (isNumber(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        // A count given as text such as " 3 " still selects a form; text that does not parse gives
        // no count, so only "other" can be chosen.
        const double count = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return count;
    }
    return std::nullopt;
}

// The count in the language's number format, as a spreadsheet user reads it: grouped
// digits and at most three decimals.
QString countText(double count, const QLocale &locale)
{
    if (!std::isfinite(count))
        return numberText(count);
    // Whole numbers below 2^53 are exact in a double, so they print as integers with the locale's
    // grouping, e.g. 12345 as "12,345" in English.
    if (count == std::floor(count) && std::fabs(count) < 9007199254740992.0)
        return locale.toString(qlonglong(count));
    // Other values get three decimals, then trailing zeros and a bare point are cut: 2.5 gives
    // "2.500", then "2.5". The contains check keeps zeros of a number without a decimal point from
    // being cut.
    QString text = locale.toString(count, 'f', 3);
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        const QString zero = locale.zeroDigit();
        while (text.endsWith(zero))
            text.chop(zero.size());
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

void appendText(QString &out, const QString &text, Markup markup)
{
    if (markup == Markup::Plain) {
        out += text;
        return;
    }
    // Escaping comes before the newline replacement, so the inserted <br/> is not itself escaped.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    out += escaped;
}

const MessageFormat::PluralForm *chooseForm(const Part &plural, std::optional<double> count,
                                            const QLocale &locale)
{
    const auto named = [&plural](const QString &selector) -> const MessageFormat::PluralForm * {
        for (const auto &form : plural.forms) {
            if (form.selector == selector)
                return &form;
        }
        return nullptr;
    };
    // Exact forms win over categories: with "=1 {…} one {…}" and count 1 the =1 form is chosen.
    // Otherwise the locale's category is tried, and then "other", which the parser requires of
    // every plural. With no count only "other" is tried.
    if (count) {
        for (const auto &form : plural.forms) {
            if (form.exact && *form.exact == *count)
                return &form;
        }
        if (const auto *form = named(toString(pluralCategory(locale.language(), *count))))
            return form;
    }
    return named(QStringLiteral("other"));
}

struct Context
{
    const QVariantMap &values;
    const QLocale &locale;
    Markup markup;
};

// count is the already formatted '#' text of the innermost enclosing plural; at the top level it
// is empty.
void appendParts(QString &out, const std::vector<Part> &parts, const Context &context,
                 const QString &count)
{
    const bool rich = context.markup == Markup::Rich;
    for (const Part &part : parts) {
        switch (part.kind) {
        case Part::Kind::Literal:
            appendText(out, part.text, context.markup);
            break;
        case Part::Kind::Placeholder:
            appendText(out, plainText(context.values.value(part.text)), context.markup);
            break;
        case Part::Kind::Count:
            appendText(out, count, context.markup);
            break;
        case Part::Kind::Plural: {
            const QVariant value = context.values.value(part.text);
            const std::optional<double> n = countOf(value);
            // The form is rendered with this plural's own count, so '#' inside a nested plural
            // shows the nested count; when the value is not a number, '#' shows it as plain text.
            if (const auto *form = chooseForm(part, n, context.locale))
                appendParts(out, form->parts, context,
                            n ? countText(*n, context.locale) : plainText(value));
            break;
        }
        // With Plain markup the tags write nothing, and the text they enclose still comes out.
        case Part::Kind::SpanStart:
            if (rich)
                out += QLatin1String("<b>");
            break;
        case Part::Kind::SpanEnd:
            if (rich)
                out += QLatin1String("</b>");
            break;
        case Part::Kind::EmptyElement:
            if (rich)
                out += QLatin1String("<br/>");
            break;
        }
    }
}

// Descends into every form, so names used only inside plurals are listed too; argumentNames sorts
// them and removes duplicates.
void collectNames(const std::vector<Part> &parts, QStringList &names)
{
    for (const Part &part : parts) {
        if (part.kind == Part::Kind::Placeholder || part.kind == Part::Kind::Plural)
            names.append(part.text);
        for (const auto &form : part.forms)
            collectNames(form.parts, names);
    }
}

} // namespace

MessageFormat MessageFormat::compile(const QString &source, QString *error)
{
    MessageFormatParser parser(source);
    std::optional<std::vector<Part>> parts = parser.parse();
    // Written even on success, where the parser's error is empty, so an earlier text in the
    // caller's string is cleared.
    if (error)
        *error = parser.error();
    if (!parts)
        return literal(source);
    return MessageFormat(std::move(*parts));
}

MessageFormat MessageFormat::literal(const QString &text)
{
    // An empty text gives a message with no parts, which formats as an empty string.
    if (text.isEmpty())
        return {};
    return MessageFormat({Part{Part::Kind::Literal, text, 0, {}}});
}

QString MessageFormat::format(const QVariantMap &values, const QLocale &locale, Markup markup) const
{
    QString out;
    appendParts(out, m_parts, Context{values, locale, markup}, QString());
    return out;
}

QStringList MessageFormat::argumentNames() const
{
    QStringList names;
    collectNames(m_parts, names);
    names.sort();
    names.removeDuplicates();
    return names;
}

} // namespace duvuved
