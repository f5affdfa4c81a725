#pragma once

#include "AnalysisFileMessage.h"
#include "base/io/JsonRead.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace duvuved::analysisjson {

// What reading an analysis file adds to the JSON readers of base/io: the failure that ends
// reading, and list members held to their caps.

using Json = jsonread::Json;

// Raised inside the reader when the file cannot be read at all; readAnalysisFile turns it
// into its error result.
struct ReadFailure
{
    AnalysisFileMessage message;
};

inline ReadFailure failure(const QString &id, QVariantMap values = {})
{
    return ReadFailure{AnalysisFileMessage{id, std::move(values)}};
}

// The array member `key` of `file`, or null when it is absent. A member of another type is
// noted in `invalidMembers` and reads as absent; an array of more than `cap` entries makes the
// file unreadable ("analysis.read.tooManyEntries"), since no real analysis holds that many.
const Json *listMember(const Json &file, const char *key, qsizetype cap,
                       QStringList &invalidMembers);

} // namespace duvuved::analysisjson
