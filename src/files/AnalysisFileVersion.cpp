#include "AnalysisFileVersion.h"

#include "base/io/NumberText.h"

namespace duvuved {

namespace {

constexpr double kCurrentMajor = 3;

// A piece reads as a decimal number the way the format's first writers read it, except that
// an empty or blank piece is not a number.
std::optional<double> pieceNumber(const QString &piece)
{
    if (piece.trimmed().isEmpty())
        return std::nullopt;
    return readNumberText(piece.toStdString());
}

} // namespace

AnalysisFileVersion AnalysisFileVersion::parse(const QString &text)
{
    AnalysisFileVersion version;
    const qsizetype firstDot = text.indexOf(u'.');
    version.major = pieceNumber(text.left(firstDot < 0 ? text.size() : firstDot));
    if (firstDot >= 0) {
        const qsizetype secondDot = text.indexOf(u'.', firstDot + 1);
        version.minor =
            pieceNumber(text.mid(firstDot + 1, secondDot < 0 ? -1 : secondDot - firstDot - 1));
    }
    return version;
}

bool AnalysisFileVersion::isNewer() const
{
    if (!major)
        return false;
    return *major > kCurrentMajor || (*major == kCurrentMajor && minor && *minor > 0);
}

bool AnalysisFileVersion::isOlder() const
{
    return major && *major < kCurrentMajor;
}

bool AnalysisFileVersion::storesRelativePositions() const
{
    return major && *major > 2;
}

} // namespace duvuved
