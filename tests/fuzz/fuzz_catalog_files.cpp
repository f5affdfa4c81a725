// Reads any bytes as a category set file and as a species catalog file. Reading must end in a
// result or a message key, never in a crash, a hang, an exception or undefined behaviour; a
// file that is taken holds only records the program can use (ids given once, texts within
// their bounds, colours the painters read); and what is taken, written again, reads back to
// the same text.
#include "base/PaintColor.h"
#include "base/TextBounds.h"
#include "files/CategorySetFile.h"
#include "files/SpeciesCatalogFile.h"

#include <QLoggingCategory>
#include <QSet>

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
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);

    const categorysetfile::ReadResult categories = categorysetfile::read(text, QStringLiteral("x"));
    if (categories.error && !categories.categories.isEmpty())
        __builtin_trap();
    QSet<QString> categoryIds;
    for (const Category &category : categories.categories) {
        if (category.id.isEmpty() || !isPaintableColor(category.color) ||
            !fitsName(category.name) || categoryIds.contains(category.id))
            __builtin_trap();
        categoryIds.insert(category.id);
    }
    if (!categories.error) {
        const QString written = categorysetfile::text(categories.categories, when, when);
        if (categorysetfile::read(written.toUtf8(), {}).categories != categories.categories)
            __builtin_trap();
    }

    const speciescatalogfile::ReadResult catalog = speciescatalogfile::read(text);
    if (catalog.error && !catalog.content.isEmpty())
        __builtin_trap();
    if (!catalog.error) {
        QSet<QString> groupIds;
        for (const SpeciesGroup &group : catalog.content.groups) {
            if (!group.id || group.id->isEmpty() || !isPaintableColor(group.color) ||
                !fitsName(group.name) || groupIds.contains(*group.id))
                __builtin_trap();
            groupIds.insert(*group.id);
        }
        QSet<QString> speciesIds;
        for (const Species &species : catalog.content.species) {
            if (!species.id || species.id->isEmpty() || !fitsName(species.name) ||
                speciesIds.contains(*species.id))
                __builtin_trap();
            speciesIds.insert(*species.id);
        }
        const QString written = speciescatalogfile::text(catalog.content, catalog.mode, when, when);
        // A record read without one of its known members gains it when written, so the
        // first text written is the fixed point: it reads back and writes again unchanged.
        const speciescatalogfile::ReadResult again = speciescatalogfile::read(written.toUtf8());
        if (again.error || again.mode != catalog.mode ||
            again.content.groups.size() != catalog.content.groups.size() ||
            again.content.species.size() != catalog.content.species.size() ||
            speciescatalogfile::text(again.content, again.mode, when, when) != written)
            __builtin_trap();
    }
    return 0;
}
