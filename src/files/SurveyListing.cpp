/*
 * Lists the photos of a survey folder and derives names from a photo's file name: natural order,
 * the analysis file beside each photo and a proposed station. `listSurveyPhotos` and
 * `surveyAnalysisFileName` apply the same naming rule, one for a whole folder at once and one for
 * a single photo against a list of names, so both give the same analysis file for the same folder.
 */
#include "SurveyListing.h"

#include "base/TextBounds.h"
#include "base/io/PhotoSuffixes.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace duvuved {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The run of digits that starts at `at`.
QStringView digitsAt(const QString &text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return QStringView(text).mid(at, end - at);
}

// Compares two runs of digits by their value, however long they are.
int compareNumbers(QStringView a, QStringView b)
{
    // Leading zeros are stripped but one digit is kept, so "007" compares as "7" and "000" as "0";
    // then the longer run is the larger number, and runs of equal length compare digit by digit.
    while (a.size() > 1 && a.front() == QLatin1Char('0'))
        a = a.mid(1);
    while (b.size() > 1 && b.front() == QLatin1Char('0'))
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

QString nameWithoutSuffix(const QString &fileName)
{
    return QFileInfo(fileName).completeBaseName();
}

// The analysis file of a photo whose name another photo of the folder shares.
QString sharedAnalysisFileName(const QString &photoFileName)
{
    // Keeps the ending as written: "P1.jpg" gives "P1_jpg_Output.json", and "a.b.png" gives
    // "a.b_png_Output.json", as only the last ending is split off.
    return nameWithoutSuffix(photoFileName) + QLatin1Char('_') + QFileInfo(photoFileName).suffix() +
           QStringLiteral("_Output.json");
}

} // namespace

bool naturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // "P2" against "P10": the runs "2" and "10" differ in length, so "P2" comes first; "P07"
        // against "P7" are equal here and both indices move past their own run.
        if (isDigit(a[i]) && isDigit(b[j])) {
            const QStringView numberA = digitsAt(a, i);
            const QStringView numberB = digitsAt(b, j);
            if (const int order = compareNumbers(numberA, numberB); order != 0)
                return order < 0;
            i += numberA.size();
            j += numberB.size();
            continue;
        }
        // Other characters compare one UTF-16 unit at a time after case folding, so "a" and "A"
        // are equal at this step.
        const QChar charA = a[i].toCaseFolded();
        const QChar charB = b[j].toCaseFolded();
        if (charA != charB)
            return charA < charB;
        ++i;
        ++j;
    }
    // Exactly one name has characters left: "P1" against "P1a" gives true, "P1a" against "P1"
    // false.
    if ((i < a.size()) != (j < b.size()))
        return j < b.size(); // the shorter name, a start of the longer one, comes first
    // Names equal in natural order fall back to plain comparison, so "P07" comes before "P7" and
    // "A" before "a", and no two different names tie.
    return a < b;
}

QList<SurveyPhoto> listSurveyPhotos(const QString &folder)
{
    // QDir's Readable filter leaves out files the program may not read.
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Readable | QDir::NoDotAndDotDot);
    QStringList names;
    for (const QFileInfo &file : files)
        if (file.isFile() && hasPhotoSuffix(file.fileName()))
            names.append(file.fileName());
    std::sort(names.begin(), names.end(), naturalLess);
    // Names shared by photos of different endings, counted once for the whole folder.
    QHash<QString, int> shared;
    // Counts photos by name without ending: with "P1.jpg" and "P1.png" both in the folder, the
    // stem "P1" counts 2 and both get the longer analysis name.
    for (const QString &name : std::as_const(names))
        ++shared[nameWithoutSuffix(name)];
    QList<SurveyPhoto> photos;
    photos.reserve(names.size());
    for (const QString &name : std::as_const(names)) {
        const QString stem = nameWithoutSuffix(name);
        photos.append({name, shared.value(stem) > 1 ? sharedAnalysisFileName(name)
                                                    : stem + QStringLiteral("_Output.json")});
    }
    return photos;
}

QString surveyAnalysisFileName(const QString &photoFileName, const QStringList &photoFileNames)
{
    const QString name = nameWithoutSuffix(photoFileName);
    const bool shared =
        std::any_of(photoFileNames.begin(), photoFileNames.end(), [&](const QString &other) {
            // The photo itself is skipped by comparing whole names, so only another file with the
            // same stem makes the name shared.
            return other != photoFileName && nameWithoutSuffix(other) == name;
        });
    return shared ? sharedAnalysisFileName(photoFileName) : name + QStringLiteral("_Output.json");
}

QString proposedStation(const QString &photoFileName)
{
    const QString name = nameWithoutSuffix(photoFileName);
    qsizetype end = name.size();
    // Whichever of "_" and "-" comes first ends the station: "P12-a_b.jpg" gives "P12"; a name
    // starting with either gives an empty station.
    for (const QChar stop : {QLatin1Char('_'), QLatin1Char('-')}) {
        const qsizetype at = name.indexOf(stop);
        if (at >= 0)
            end = std::min(end, at);
    }
    return name.left(std::min(end, kMaxNameLength));
}

} // namespace duvuved
