#pragma once

#include "MessageFormat.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace duvuved {

// Turns message-format source into the parts of a MessageFormat. Every path through the
// source moves forward and nesting is capped, so no source can hang it or exhaust the stack.
class MessageFormatParser
{
public:
    using Part = MessageFormat::Part;

    explicit MessageFormatParser(QStringView source) : m_source(source) {}

    // The parts, or nothing with the reason in error() when the source is malformed.
    std::optional<std::vector<Part>> parse();
    QString error() const { return m_error; }

    // Plurals nested deeper than this are refused.
    static constexpr int maxDepth = 8;

private:
    bool parseMessage(std::vector<Part> &out, int depth, bool inPlural);
    bool parseArgument(std::vector<Part> &out, int depth);
    bool parsePluralForms(Part &plural, int depth);
    bool parseTag(std::vector<Part> &out, std::vector<int> &open);
    bool parseEscape(std::vector<Part> &out);

    void skipSpace();
    QStringView readWhile(bool (*accept)(QChar));
    bool atEnd() const { return m_pos >= m_source.size(); }
    QChar peek(qsizetype ahead = 0) const;
    bool fail(const QString &reason);

    static void appendLiteral(std::vector<Part> &out, QStringView text);

    QStringView m_source;
    qsizetype m_pos = 0;
    QString m_error;
};

} // namespace duvuved
