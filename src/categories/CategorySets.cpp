/*
 * Defines the 13 built-in categories in one table and derives from it the simple and detailed
 * lists, the id lookup and two tests on a category list. Each list is built on first call, kept in
 * a function-local static and returned by value. detectCategoryMode and isCustomCategorySet
 * classify a list that came from elsewhere, by which built-in ids it holds and by its length.
 */
#include "CategorySets.h"

#include <array>

namespace duvuved {

namespace {

struct BuiltIn
{
    const char16_t *id;
    const char16_t *name;
    const char16_t *color;
    // Marks the four entries of the simple set; table order gives the order of both lists.
    bool inSimpleSet;
};

// In detailed-set order. The "×" in the names is the multiplication sign.
constexpr std::array<BuiltIn, 13> kBuiltIns{{
    {u"110b59d0-3d2f-4b18-b0af-31c67785627f", u"Alive Maërl", u"rgba(139, 0, 21, 0.4)", true},
    {u"b02d2a12-655d-4b50-8907-9bfda7ccf065", u"Dead Maërl", u"rgba(255, 187, 139, 0.5)", true},
    {u"affb99d9-656d-4095-8292-e499c3e5303d", u"Sediment", u"rgba(93, 56, 0, 0.5)", true},
    {u"0f518aea-4242-452f-ac66-8fb8a9c10326", u"Fauna", u"rgba(127, 0, 139, 0.4)", false},
    {u"ffa3d682-48bf-409e-9e1e-9333bf0115b8", u"Algae", u"rgba(38, 139, 0, 0.4)", false},
    {u"1dd8a9aa-270e-45e6-bba7-da0e772bb8e9", u"Encrusting Corallines", u"rgba(255, 139, 243, 0.5)",
     false},
    {u"5b2e267a-cbca-4ad4-adcb-1f219ed5c59a", u"Alive Maërl \u00d7 Dead Maërl",
     u"rgba(255, 105, 0, 0.5)", false},
    {u"de540994-a71c-4415-8c57-d3b530f34d75", u"Alive Maërl \u00d7 Sediment",
     u"rgba(255, 99, 93, 0.5)", false},
    {u"7fd205e9-8e95-429a-bc40-851b817a5487", u"Dead Maërl \u00d7 Sediment",
     u"rgba(255, 253, 185, 0.5)", false},
    {u"d0794d6b-e4fa-4958-86bc-863b90e01758", u"Empty Shells", u"rgba(185, 226, 255, 0.5)", false},
    {u"aaf19d1c-cb27-4bd6-9dc3-4f7980842002", u"Empty Shells \u00d7 Sediment",
     u"rgba(0, 72, 93, 0.5)", false},
    {u"4e898420-04ec-462b-8241-0b0eee32baf6", u"Cyanobacteria", u"rgba(137, 158, 126, 0.5)", false},
    {u"32078791-758a-4aa6-90e6-26ef1a8b1f07", u"Others", u"rgba(220, 220, 220, 0.5)", true},
}};

Category toCategory(const BuiltIn &builtIn)
{
    return {QString::fromUtf16(builtIn.id), QString::fromUtf16(builtIn.name),
            QString::fromUtf16(builtIn.color)};
}

} // namespace

QList<Category> simpleCategorySet()
{
    // Built on the first call; C++ runs this initialisation once, even across threads.
    static const QList<Category> set = [] {
        QList<Category> list;
        for (const BuiltIn &builtIn : kBuiltIns)
            if (builtIn.inSimpleSet)
                list.append(toCategory(builtIn));
        return list;
    }();
    return set;
}

QList<Category> detailedCategorySet()
{
    static const QList<Category> set = [] {
        QList<Category> list;
        for (const BuiltIn &builtIn : kBuiltIns)
            list.append(toCategory(builtIn));
        return list;
    }();
    return set;
}

QList<Category> categorySet(CategoryMode mode)
{
    return mode == CategoryMode::Detailed ? detailedCategorySet() : simpleCategorySet();
}

std::optional<int> builtInCategoryIndex(QStringView id)
{
    // Linear scan over the 13 ids with an exact, case-sensitive comparison.
    for (std::size_t i = 0; i < kBuiltIns.size(); ++i)
        if (id == QStringView(kBuiltIns[i].id))
            return int(i);
    return std::nullopt;
}

bool isDefaultCategory(const Category &category)
{
    return builtInCategoryIndex(category.id).has_value();
}

CategoryMode detectCategoryMode(const QList<Category> &categories)
{
    // Counts list entries, not distinct ids, so a built-in id repeated in the list counts each
    // time.
    int detailed = 0;
    for (const Category &category : categories)
        if (isDefaultCategory(category))
            ++detailed;
    // 10 / 13 ≈ 0.77 passes the 0.75 threshold, while 9 / 13 ≈ 0.69 does not.
    return double(detailed) / double(kBuiltIns.size()) >= 0.75 ? CategoryMode::Detailed
                                                               : CategoryMode::Simple;
}

bool isCustomCategorySet(const QList<Category> &categories)
{
    // Any unknown id settles the question at once; otherwise only the length decides.
    for (const Category &category : categories)
        if (!isDefaultCategory(category))
            return true;
    const qsizetype length = categories.size();
    // Lengths 3 to 5 and 12 to 14 count as built-in. A list of 6 built-in categories is therefore
    // custom, and one of 5 is not.
    const auto near = [length](qsizetype size) { return qAbs(length - size) <= 1; };
    return !near(simpleCategorySet().size()) && !near(detailedCategorySet().size());
}

} // namespace duvuved
