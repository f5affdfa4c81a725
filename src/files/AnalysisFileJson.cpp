/*
 * Checks an array member of an analysis file against its cap. An array within the cap is returned,
 * another type is noted and read as absent, and an array over the cap ends the read.
 */
#include "AnalysisFileJson.h"

#include "base/Messages.h"

namespace duvuved::analysisjson {

const Json *listMember(const Json &file, const char *key, qsizetype cap,
                       QStringList &invalidMembers)
{
    const Json *stored = jsonread::member(file, key);
    if (!stored)
        return nullptr;
    switch (jsonread::checkArray(*stored, cap)) {
    case jsonread::ArrayCheck::Fits:
        return stored;
    case jsonread::ArrayCheck::NotArray:
        invalidMembers.append(QString::fromLatin1(key));
        return nullptr;
    // Leaving the switch reaches the throw, so an array over its cap is never read as absent.
    case jsonread::ArrayCheck::TooLong:
        break;
    }
    throw failure(DUVUVED_MESSAGE_ID("analysis.read.tooManyEntries"),
                  {{QStringLiteral("member"), QString::fromLatin1(key)},
                   {QStringLiteral("max"), qlonglong(cap)}});
}

} // namespace duvuved::analysisjson
