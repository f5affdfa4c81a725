/*
 * Turns QString values into JSON strings through UTF-8; an absent optional stays absent, so
 * RecordLayout::write drops that member.
 */
#include "RecordJson.h"

namespace duvuved::recordjson {

nlohmann::ordered_json toJson(const QString &text)
{
    return text.toStdString();
}

std::optional<nlohmann::ordered_json> toJson(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return toJson(*text);
}

} // namespace duvuved::recordjson
