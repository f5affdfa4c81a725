#include "JsonFileType.h"

#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

namespace duvuved {

namespace {

using Json = nlohmann::ordered_json;

// Follows the parser's events up to the value of the first "fileType" member of the outer
// object, and stops there: nothing is built, and the rest of the text is never looked at.
class FileTypeFinder
{
public:
    QString fileType;

    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(Json::number_integer_t) { return value(); }
    bool number_unsigned(Json::number_unsigned_t) { return value(); }
    bool number_float(Json::number_float_t, const std::string &) { return value(); }
    bool binary(Json::binary_t &) { return false; }
    bool string(std::string &text)
    {
        if (m_depth == 1 && m_atFileType) {
            fileType = QString::fromStdString(text);
            return false;
        }
        return value();
    }
    bool start_object(std::size_t)
    {
        // A member of the outer object that is itself an object is not the kind.
        if (!value())
            return false;
        ++m_depth;
        return true;
    }
    bool start_array(std::size_t)
    {
        // The text must be an object.
        if (m_depth == 0 || !value())
            return false;
        ++m_depth;
        return true;
    }
    bool end_object() { return --m_depth > 0; }
    bool end_array()
    {
        --m_depth;
        return true;
    }
    bool key(std::string &name)
    {
        m_atFileType = m_depth == 1 && name == "fileType";
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const std::exception &) { return false; }

private:
    // A value that is not the kind: past the "fileType" member there is nothing to look for.
    bool value()
    {
        const bool stop = m_depth == 1 && m_atFileType;
        m_atFileType = false;
        return !stop;
    }

    int m_depth = 0;
    bool m_atFileType = false;
};

} // namespace

QString jsonFileType(const QString &path)
{
    // Only a regular file: a pipe or a device would never end.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = file.read(kJsonFileTypePrefixBytes);
    FileTypeFinder finder;
    try {
        Json::sax_parse(prefix.begin(), prefix.end(), &finder, Json::input_format_t::json, false,
                        false);
    } catch (const std::exception &) {
        return {};
    }
    return finder.fileType;
}

} // namespace duvuved
