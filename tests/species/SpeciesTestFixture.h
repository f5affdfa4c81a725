/*
 * Shared helpers for the species tests. It provides the identifiers of the built-in groups the
 * tests use, a lookup of built-in species by English name, lists of names and ids taken from
 * records, a fixture that builds messages, a language provider and a species provider in French,
 * and spies on every provider signal. The fixture's members must stay in their declared order,
 * because each one is built from the one before it.
 */
#pragma once

#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "species/BuiltInSpeciesCatalog.h"
#include "species/SpeciesProvider.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

namespace duvuved::test {

// Group identifiers as the built-in tables give them; the same ids appear in the French and
// English tables.
inline const QString kArthropods = QStringLiteral("8d9d3837-7b0c-42f3-9f17-81e11090568e");
inline const QString kEchinoderms = QStringLiteral("90a9dcd6-39a8-4438-81fd-1854a0cd150d");
inline const QString kMollusks = QStringLiteral("ac320adb-687d-4a10-b154-989094f1b9bf");
inline const QString kSponges = QStringLiteral("80b1c2f9-79b0-4208-bdf3-f6e4d2542e4a");
inline const QString kFaunaOthers = QStringLiteral("79dcbabb-75e0-4419-a067-2d323714d468");

// The identifier of the built-in species with this English name in this group.
inline QString builtInSpeciesId(const QString &groupId, const QString &englishName)
{
    // Searches the English table, so the name passed must be the English one; an empty string
    // comes back when nothing matches.
    for (const Species &species : BuiltInSpeciesCatalog::english().species)
        if (species.groupId == groupId && species.name == englishName)
            return *species.id;
    return {};
}

template <typename Record> QStringList namesOf(const QList<Record> &records)
{
    QStringList names;
    for (const Record &record : records)
        names.append(record.name);
    return names;
}

template <typename Record> QStringList idsOf(const QList<Record> &records)
{
    QStringList ids;
    // A record without an id gives an empty string, so the list keeps one entry per record.
    for (const Record &record : records)
        ids.append(record.id.value_or(QString()));
    return ids;
}

// A French-speaking catalog over empty registries, as at start-up.
struct SpeciesFixture
{
    Messages messages;
    // The comma expression loads the French messages before the language provider is built from
    // them; this relies on messages being declared first.
    LanguageProvider language{(messages.load(QStringLiteral("fr")), messages)};
    SpeciesProvider provider{language};

    void switchTo(const QString &code)
    {
        language.changeLanguage(code);
        // A language change may finish later, so this waits until the locale reports the new code.
        QTRY_COMPARE(language.currentLocale(), code);
    }
};

// Spies on every signal of a provider, to tell "nothing happened" from "something changed".
struct SpeciesSignals
{
    // The spies are created in this order, so counts() always reads groups, species, custom
    // groups, custom species, deleted entries, renamed items, catalog. The tests' seven-number
    // lists follow this order.
    explicit SpeciesSignals(SpeciesProvider &provider)
    {
        spies.push_back(std::make_unique<QSignalSpy>(&provider, &SpeciesProvider::groupsChanged));
        spies.push_back(std::make_unique<QSignalSpy>(&provider, &SpeciesProvider::speciesChanged));
        spies.push_back(
            std::make_unique<QSignalSpy>(&provider, &SpeciesProvider::customGroupsChanged));
        spies.push_back(
            std::make_unique<QSignalSpy>(&provider, &SpeciesProvider::customSpeciesChanged));
        spies.push_back(
            std::make_unique<QSignalSpy>(&provider, &SpeciesProvider::deletedEntriesChanged));
        spies.push_back(
            std::make_unique<QSignalSpy>(&provider, &SpeciesProvider::renamedItemsChanged));
        spies.push_back(std::make_unique<QSignalSpy>(&provider, &SpeciesProvider::catalogChanged));
    }
    // Counts per signal, in declaration order.
    QList<int> counts() const
    {
        QList<int> result;
        for (const auto &spy : spies)
            result.append(int(spy->count()));
        return result;
    }
    int total() const
    {
        int sum = 0;
        for (const int count : counts())
            sum += count;
        return sum;
    }
    void clear()
    {
        for (const auto &spy : spies)
            spy->clear();
    }

    // QSignalSpy is a QObject and cannot be copied, so each one is held through a unique_ptr.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

} // namespace duvuved::test
