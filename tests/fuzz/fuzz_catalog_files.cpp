// Reads any bytes as a category set file and as a species catalog file. Reading must end in a
// result or a message key, never in a crash, a hang, an exception or undefined behaviour; a
// file that is taken holds only records the program can use; and what is taken, written
// again, reads back to the same text.
#include "categories/CategoryColors.h"
#include "files/CategorySetFile.h"
#include "files/SpeciesCatalogFile.h"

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
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);

    const categorysetfile::ReadResult categories = categorysetfile::read(text, QStringLiteral("x"));
    if (categories.error && !categories.categories.isEmpty())
        __builtin_trap();
    for (const Category &category : categories.categories)
        if (category.id.isEmpty() || !categoryQColor(category.color).isValid())
            __builtin_trap();
    if (!categories.error) {
        const QString written = categorysetfile::text(categories.categories, when, when);
        if (categorysetfile::read(written.toUtf8(), {}).categories != categories.categories)
            __builtin_trap();
    }

    const speciescatalogfile::ReadResult catalog = speciescatalogfile::read(text);
    if (catalog.error && !catalog.content.isEmpty())
        __builtin_trap();
    if (!catalog.error) {
        for (const SpeciesGroup &group : catalog.content.groups)
            if (!group.id || group.id->isEmpty())
                __builtin_trap();
        for (const Species &species : catalog.content.species)
            if (!species.id || species.id->isEmpty())
                __builtin_trap();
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
