// Reads any bytes as an analysis file, validates what was read and writes it again. Reading
// must end in a record or an error, never in a crash, a hang, an unexpected exception or
// undefined behaviour; whatever was read, the text written from it is JSON; and a file whose
// positions were converted, written again for the same image and surface, reads again.
#include "base/io/JsonTextReader.h"
#include "files/AnalysisFileReader.h"
#include "files/AnalysisFileValidator.h"
#include "files/AnalysisFileWriter.h"

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace duvuved;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Reading logs every shape it leaves out; millions of runs need no such lines.
    QLoggingCategory::setFilterRules(QStringLiteral("duvuved.files.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    const AnalysisReadResult result = readAnalysisFile(text, 800, 600);
    if (!result.ok()) {
        // A fault of the reader itself surfaces as an "unexpected" diagnostic.
        if (!result.error || result.diagnostic.startsWith(u"unexpected"))
            __builtin_trap();
        return 0;
    }
    const AnalysisValidation validation = validateAnalysisData(*result.record);
    if (validation.isValid != validation.errors.isEmpty())
        __builtin_trap();

    const AnalysisFileRecord &record = *result.record;
    AnalysisData written = record.data;
    if (!written.selectionArea)
        written.selectionArea = SelectionArea{};
    AnalysisFileImage image{QStringLiteral("photo.jpg"), 4000, 3000, 800, 600};
    if (record.converted) {
        image.naturalWidth = record.imageMetadata->naturalWidth;
        image.naturalHeight = record.imageMetadata->naturalHeight;
    }
    const AnalysisWriteResult output = analysisFileText(written, image);
    if (output.tooLarge)
        return 0; // refused as the reader would refuse it
    if (!output.ok())
        __builtin_trap();
    const JsonReadResult json =
        readJsonText(std::string_view(output.text.constData(), size_t(output.text.size())));
    if (!json.ok() && (json.error->kind == JsonReadError::Kind::Syntax ||
                       json.error->kind == JsonReadError::Kind::NumberOutOfRange))
        __builtin_trap();
    if (record.converted && !readAnalysisFile(output.text, 800, 600).ok())
        __builtin_trap();
    return 0;
}
