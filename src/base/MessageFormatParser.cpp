/*
 * Parses message-format source by recursive descent, with one cursor m_pos moving through a view
 * of the source. parseMessage reads text up to the end or up to a closing brace. It hands '{' to
 * parseArgument, '<' to parseTag and '\\' to parseEscape, and each of these advances the cursor
 * and adds parts. Plural forms call parseMessage again one level deeper, which is how depth limits
 * nesting. Neighbouring literal characters merge into one Literal part. The first failure's reason
 * and position stay in m_error, and parse resets both cursor and error at its start.
 */
#include "MessageFormatParser.h"

#include "PluralRules.h"

namespace duvuved {

namespace {

bool isNameChar(QChar c)
{
    // Argument names may contain letters, digits, '_', '-' and '.', e.g. "file.name".
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') ||
           c == QLatin1Char('.');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSelectorChar(QChar c)
{
    // '+' is also accepted, so a selector such as "=+1" is read whole before its number is
    // checked.
    return isNameChar(c) || c == QLatin1Char('+');
}

int hexValue(QChar c)
{
    // -1 marks a character that is not hex, which makes an escape invalid.
    if (isDigit(c))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::vector<MessageFormatParser::Part>> MessageFormatParser::parse()
{
    m_pos = 0;
    m_error.clear();
    std::vector<Part> parts;
    // The top level is depth 0 and outside any plural, so '#' there is literal and a '}' is an
    // error.
    if (!parseMessage(parts, 0, false))
        return std::nullopt;
    return parts;
}

// A message runs to the end of the source at the top level, or to the '}' that closes a
// plural form; the caller consumes that brace.
bool MessageFormatParser::parseMessage(std::vector<Part> &out, int depth, bool inPlural)
{
    std::vector<int> openTags;
    while (!atEnd()) {
        const QChar c = peek();
        // Each branch either fails or moves m_pos forward by at least one character, so the loop
        // always ends.
        if (c == QLatin1Char('{')) {
            if (!parseArgument(out, depth))
                return false;
        } else if (c == QLatin1Char('}')) {
            if (depth == 0)
                return fail(QStringLiteral("unmatched '}'"));
            // The closing brace is left in place for parsePluralForms to consume.
            break;
        } else if (c == QLatin1Char('#') && inPlural) {
            out.push_back({Part::Kind::Count, {}, 0, {}});
            ++m_pos;
        } else if (c == QLatin1Char('<')) {
            if (!parseTag(out, openTags))
                return false;
        } else if (c == QLatin1Char('\\')) {
            if (!parseEscape(out))
                return false;
        } else {
            appendLiteral(out, m_source.mid(m_pos, 1));
            ++m_pos;
        }
    }
    // Inside a plural form, reaching the end means the form's '}' never came.
    if (depth > 0 && atEnd())
        return fail(QStringLiteral("missing '}'"));
    // Tags must close in the message that opened them, so a span cannot start inside a plural form
    // and end outside it; the innermost unclosed tag is reported.
    if (!openTags.empty())
        return fail(QStringLiteral("tag <%1> is not closed").arg(openTags.back()));
    return true;
}

// "{name}" or "{name, plural, forms}", with spaces allowed around the pieces.
bool MessageFormatParser::parseArgument(std::vector<Part> &out, int depth)
{
    ++m_pos; // '{'
    skipSpace();
    const QStringView name = readWhile(isNameChar);
    if (name.isEmpty())
        return fail(QStringLiteral("expected an argument name"));
    skipSpace();
    // At the end of the source peek gives a null QChar, so an unterminated "{name" fails with the
    // ',' message.
    if (peek() == QLatin1Char('}')) {
        ++m_pos;
        out.push_back({Part::Kind::Placeholder, name.toString(), 0, {}});
        return true;
    }
    if (peek() != QLatin1Char(','))
        return fail(QStringLiteral("expected ',' or '}' after '%1'").arg(name));
    ++m_pos;
    skipSpace();
    const QStringView type = readWhile(isNameChar);
    if (type != QLatin1String("plural"))
        return fail(QStringLiteral("unsupported argument type '%1'").arg(type));
    // depth counts the plurals already open, so with maxDepth 8 a ninth nested plural is refused
    // before its forms are read.
    if (depth >= maxDepth)
        return fail(QStringLiteral("plurals nested too deeply"));
    skipSpace();
    if (peek() != QLatin1Char(','))
        return fail(QStringLiteral("expected ',' after 'plural'"));
    ++m_pos;
    Part plural{Part::Kind::Plural, name.toString(), 0, {}};
    if (!parsePluralForms(plural, depth))
        return false;
    out.push_back(std::move(plural));
    return true;
}

bool MessageFormatParser::parsePluralForms(Part &plural, int depth)
{
    bool hasOther = false;
    for (;;) {
        skipSpace();
        if (atEnd())
            return fail(QStringLiteral("missing '}' after the plural forms"));
        if (peek() == QLatin1Char('}')) {
            ++m_pos;
            break;
        }
        MessageFormat::PluralForm form;
        // An exact selector keeps its source spelling, so "=1" and "=1.0" pass the duplicate check
        // although both match count 1; chooseForm then takes the first one in source order.
        if (peek() == QLatin1Char('=')) {
            ++m_pos;
            const QStringView number = readWhile(isSelectorChar);
            bool ok = false;
            const double exact = number.toDouble(&ok);
            if (!ok)
                return fail(QStringLiteral("'=%1' is not a number").arg(number));
            form.selector = QLatin1Char('=') + number.toString();
            form.exact = exact;
        } else {
            const QStringView keyword = readWhile(isSelectorChar);
            // Only category names that PluralRules knows are accepted.
            if (!pluralCategoryFromString(keyword))
                return fail(QStringLiteral("unknown plural form '%1'").arg(keyword));
            form.selector = keyword.toString();
            hasOther = hasOther || form.selector == QLatin1String("other");
        }
        for (const auto &earlier : plural.forms) {
            if (earlier.selector == form.selector)
                return fail(QStringLiteral("plural form '%1' given twice").arg(form.selector));
        }
        skipSpace();
        if (peek() != QLatin1Char('{'))
            return fail(QStringLiteral("expected '{' after '%1'").arg(form.selector));
        ++m_pos;
        if (!parseMessage(form.parts, depth + 1, true))
            return false;
        // parseMessage returns true here only on a '}', because reaching the end of the source
        // inside a form fails.
        ++m_pos; // the '}' that ended the form
        plural.forms.push_back(std::move(form));
    }
    if (!hasOther)
        return fail(QStringLiteral("the plural '%1' has no 'other' form").arg(plural.text));
    return true;
}

// "<N>", "</N>" and "<N/>" are tags; any other '<' is a literal character.
bool MessageFormatParser::parseTag(std::vector<Part> &out, std::vector<int> &open)
{
    // The tag is scanned with a local index, so a '<' that turns out not to be a tag costs only
    // its own character.
    qsizetype at = m_pos + 1;
    const bool closing = at < m_source.size() && m_source[at] == QLatin1Char('/');
    if (closing)
        ++at;
    const qsizetype digitsStart = at;
    // At most six digits are read. A longer number leaves a digit where '>' is needed, so
    // "<1234567>" is literal text and toInt stays in range.
    while (at < m_source.size() && isDigit(m_source[at]) && at - digitsStart < 6)
        ++at;
    const QStringView digits = m_source.mid(digitsStart, at - digitsStart);
    // Spaces are allowed before the '/' or '>', as in "<1 />".
    while (at < m_source.size() && m_source[at].isSpace())
        ++at;
    bool empty = false;
    // Only an opening tag can end in "/>"; in "</1/>" the second slash stands where '>' is needed,
    // so it is literal text.
    if (!closing && at < m_source.size() && m_source[at] == QLatin1Char('/')) {
        empty = true;
        ++at;
    }
    // A '<' without digits and '>' after it, as in "a < b", is an ordinary character.
    if (digits.isEmpty() || at >= m_source.size() || m_source[at] != QLatin1Char('>')) {
        appendLiteral(out, m_source.mid(m_pos, 1));
        ++m_pos;
        return true;
    }
    const int number = digits.toInt();
    m_pos = at + 1;
    if (empty) {
        out.push_back({Part::Kind::EmptyElement, {}, number, {}});
    } else if (!closing) {
        open.push_back(number);
        out.push_back({Part::Kind::SpanStart, {}, number, {}});
    } else {
        // A closing tag must match the tag opened last, so "<0><1></0></1>" fails at "</0>".
        if (open.empty() || open.back() != number)
            return fail(QStringLiteral("tag </%1> closes no open <%1>").arg(number));
        open.pop_back();
        out.push_back({Part::Kind::SpanEnd, {}, number, {}});
    }
    return true;
}

// \uXXXX and \xXX become their character; any other backslash is a literal character.
bool MessageFormatParser::parseEscape(std::vector<Part> &out)
{
    const QChar kind = peek(1);
    const int digits = kind == QLatin1Char('u') ? 4 : kind == QLatin1Char('x') ? 2 : 0;
    int value = 0;
    bool valid = digits > 0 && m_pos + 2 + digits <= m_source.size();
    for (int i = 0; valid && i < digits; ++i) {
        const int digit = hexValue(m_source[m_pos + 2 + i]);
        valid = digit >= 0;
        value = value * 16 + digit;
    }
    if (!valid) {
        appendLiteral(out, m_source.mid(m_pos, 1));
        ++m_pos;
        return true;
    }
    // Four hex digits give one UTF-16 unit; a character outside the BMP needs two escapes in a
    // row, which merge into the same literal.
    const QChar decoded{char16_t(value)};
    appendLiteral(out, QStringView(&decoded, 1));
    m_pos += 2 + digits;
    return true;
}

void MessageFormatParser::skipSpace()
{
    while (!atEnd() && peek().isSpace())
        ++m_pos;
}

QStringView MessageFormatParser::readWhile(bool (*accept)(QChar))
{
    const qsizetype start = m_pos;
    while (!atEnd() && accept(peek()))
        ++m_pos;
    return m_source.mid(start, m_pos - start);
}

QChar MessageFormatParser::peek(qsizetype ahead) const
{
    const qsizetype at = m_pos + ahead;
    // Past the end gives a null QChar, which matches none of the characters the parser tests for,
    // so checks at the end fail without reading out of range.
    return at < m_source.size() ? m_source[at] : QChar();
}

bool MessageFormatParser::fail(const QString &reason)
{
    // Only the first reason is kept, and failures passed up through the callers do not replace it:
    // "ab}" gives "unmatched '}' at position 2".
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1 at position %2").arg(reason).arg(m_pos);
    return false;
}

void MessageFormatParser::appendLiteral(std::vector<Part> &out, QStringView text)
{
    // A new Literal part starts only after a part of another kind, so "ab" becomes one part and
    // not two.
    if (out.empty() || out.back().kind != Part::Kind::Literal)
        out.push_back({Part::Kind::Literal, {}, 0, {}});
    out.back().text.append(text);
}

} // namespace duvuved
