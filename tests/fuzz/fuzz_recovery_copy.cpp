// Reads any bytes as a recovery copy. Reading must end in a copy or a refusal with its reason,
// never in a crash, a hang or undefined behaviour; a copy taken has a photo path within its
// bound and an analysis part that reads as an analysis file; a copy of a later program is
// never taken.
#include "files/AnalysisFileReader.h"
#include "files/RecoveryCopy.h"

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>

using namespace duvuved;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("duvuved.files.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    const RecoveryReadResult read = readRecoveryCopy(text);
    if (!read.copy) {
        if (read.diagnostic.isEmpty())
            __builtin_trap();
        return 0;
    }
    if (read.newer || read.copy->photoPath.isEmpty() ||
        read.copy->photoPath.size() > kMaxRecoveryPhotoPathLength)
        __builtin_trap();
    if (!readAnalysisFile(read.copy->analysisText, 800, 600).ok())
        __builtin_trap();
    return 0;
}
