/*
 * Holds the built-in species catalog as two constant tables, 10 groups and 83 species, each row
 * carrying French and English text. On demand these become a SpeciesCatalog in a single language.
 * Species point at their group through the same identifier constants the group rows use. french()
 * and english() each build their catalog once, on first call, and return a reference to it from
 * then on; forLanguage chooses between them.
 */
#include "BuiltInSpeciesCatalog.h"

#include <array>

namespace duvuved {

namespace {

// Group identifiers, each used once as a group row's id and again as the groupId of every species
// in that group. The link between a species and its group is this shared text, so one constant
// serves both sides.
constexpr const char *kArthropods = "8d9d3837-7b0c-42f3-9f17-81e11090568e";
constexpr const char *kEchinoderms = "90a9dcd6-39a8-4438-81fd-1854a0cd150d";
constexpr const char *kBryozoans = "ce6f163e-301a-4fb0-8551-2dd196a4dab3";
constexpr const char *kMollusks = "ac320adb-687d-4a10-b154-989094f1b9bf";
constexpr const char *kSponges = "80b1c2f9-79b0-4208-bdf3-f6e4d2542e4a";
constexpr const char *kFaunaOthers = "79dcbabb-75e0-4419-a067-2d323714d468";
constexpr const char *kCrustose = "0bf0cea6-77fb-4f8b-838c-e89af8dd5e4f";
constexpr const char *kErect = "8eadffe1-33a1-4dd3-b8cf-6b26cabe59d9";
constexpr const char *kFreeLiving = "3466cb95-83f7-4dad-8309-a7c5858973f2";
constexpr const char *kFloraOthers = "3fa0a25d-2611-4a35-99cc-bbdb4e809f12";

// One group as written in the table. All fields are UTF-8 literals with static lifetime, turned
// into QString only when a catalog is built.
struct GroupRow
{
    const char *id;
    // Either "fauna" or "flora" in the table. sortOrder counts within each type: fauna rows run 1
    // to 6 and flora rows 1 to 4, so the same number appears under both types.
    const char *type;
    int sortOrder;
    // Copied into the catalog unchanged, as text.
    const char *color;
    // Both names are set in every row; buildCatalog takes one of them according to the language.
    const char *nameFr;
    const char *nameEn;
    // Set in every row, so the French catalog gives every group a description.
    const char *descriptionFr;
    const char *descriptionEn; // nullptr: the group has no description in English
};

// One species: its own identifier, its group's identifier (one of the constants above) and its
// name in each language. Several rows share a name, such as each group's "Autres", and are told
// apart by id and group.
struct SpeciesRow
{
    const char *id;
    // Must equal some group row's id for the species to land in an existing group; buildCatalog
    // copies it without checking.
    const char *groupId;
    const char *nameFr;
    const char *nameEn;
};

// clang-format off
constexpr std::array<GroupRow, 10> kGroups{{
    {kArthropods, "fauna", 1, "#FF6B6B", "Arthropodes et Annélides", "Arthropods and Annelids",
     "Animaux à pattes articulées et vers segmentés", "Jointed-legged animals and segmented worms"},
    {kEchinoderms, "fauna", 2, "#4ECDC4", "Echinodermes", "Echinoderms",
     "Animaux marins à peau épineuse", "Spiny-skinned marine animals"},
    {kBryozoans, "fauna", 3, "#45B7D1", "Bryozoaires - Cnidaires - Ascidies",
     "Bryozoans - Cnidarians - Ascidians", "Animaux coloniaux, cellules urticantes et ascidies",
     "Colonial animals, stinging cells, and sea squirts"},
    {kMollusks, "fauna", 4, "#96CEB4", "Mollusques", "Mollusks",
     "Animaux à corps mou, souvent avec coquilles", "Soft-bodied animals, often with shells"},
    {kSponges, "fauna", 5, "#FFEAA7", "Éponges", "Sponges",
     "Animaux aquatiques filtreurs", "Filter-feeding aquatic animals"},
    {kFaunaOthers, "fauna", 6, "#808080", "Autres", "Others",
     "Autres espèces de faune", nullptr},
    {kCrustose, "flora", 1, "#8B4513", "Algues encroutantes", "Crustose algae",
     "Algues qui forment des croûtes sur les surfaces", "Algae that form crusts on surfaces"},
    {kErect, "flora", 2, "#228B22", "Algues dressées", "Erect Algae",
     "Algues à croissance dressée", "Upright growing algae"},
    {kFreeLiving, "flora", 3, "#32CD32", "Algues libres", "Free-living algae",
     "Algues non attachées", "Unattached algae"},
    {kFloraOthers, "flora", 4, "#808080", "Autres", "Others",
     "Autres espèces de flore", "Other flora species"},
}};

// Species by group, in table order. These identifiers are fixed for good: analysis files,
// catalog files, deletion entries and rename items refer to them.
constexpr std::array<SpeciesRow, 83> kSpecies{{
    {"341297db-659a-48aa-802a-112f0dd96da8", kArthropods, "Macropodia spp", "Macropodia spp"},
    {"6fbe019a-8d7b-4049-b404-a6aec8a5a21d", kArthropods, "Galathea intermedia", "Galathea intermedia"},
    {"e7f6640c-aec5-438b-9912-c9aef3c13c0b", kArthropods, "Liocarcinus navigator", "Liocarcinus navigator"},
    {"36ebb990-f39b-4a94-abd4-89626b94f048", kArthropods, "Eurynome spinosa", "Eurynome spinosa"},
    {"8b0e68e6-089a-4f0c-aba6-6e5d43013d37", kArthropods, "Spirorbis spp", "Spirorbis spp"},
    {"28ee9c2d-03af-4390-baf1-31470b86b814", kArthropods, "Spirobranchus spp", "Spirobranchus spp."},
    {"c02f41dc-0241-476f-92f0-a0dac2224fd7", kArthropods, "Chaetopterus variopedalus", "Chaetopterus variopedalus"},
    {"bc93b359-a178-41a6-a012-f5b15afe1ebb", kArthropods, "Terebellidae", "Terebellidae"},
    {"8c8e585f-3975-4812-a6dd-8c943df9f528", kArthropods, "Myxicola spp", "Myxicola spp"},
    {"453d4369-2918-463b-bc15-24e46496c699", kArthropods, "Serpula vermicularis", "Serpula vermicularis"},
    {"cce89e4f-35fc-4e99-ae67-1ae865acc92a", kArthropods, "Protula spp", "Protula spp"},
    {"9fc7825b-9d68-4a4a-8eaa-cb474ce4eba3", kArthropods, "Autres", "Others"},
    {"a6216259-32a4-4751-a65a-14d37a595672", kEchinoderms, "Psammechinus miliaris", "Psammechinus miliaris"},
    {"01a1d9a0-1da0-4edc-8d0d-ffff6f171488", kEchinoderms, "Echinus esculentus", "Echinus esculentus"},
    {"9d1391ac-de05-4e65-98e2-2a281eca34e6", kEchinoderms, "Paracentrotus lividus", "Paracentrotus lividus"},
    {"7fcf0ca0-e088-4d88-9543-0ae44cdeba96", kEchinoderms, "Asterina gibbosa", "Asterina gibbosa"},
    {"f330d800-d7a7-47b7-9716-650045654cfa", kEchinoderms, "Echinaster sepositus", "Echinaster sepositus"},
    {"81caec68-da32-454a-8874-ec4d869cb5e5", kEchinoderms, "Ophiothrix fragilis", "Ophiothrix fragilis"},
    {"7bb3ae9b-4182-4793-bd2d-a103773511fe", kEchinoderms, "Ophiocomina nigra", "Ophiocomina nigra"},
    {"b2de9035-23e9-4e16-9ac6-71d5863ac83e", kEchinoderms, "Aslia spp", "Aslia spp"},
    {"11d13a16-5c93-4152-b22c-a5823a3252fa", kEchinoderms, "Ocnus lacteus", "Ocnus lacteus"},
    {"203c78ed-5772-43e2-a45d-28dc32d6e07a", kEchinoderms, "Autres", "Others"},
    {"a0983b71-3f5e-48c0-911c-c98a18eced9f", kBryozoans, "Cheilostomatida", "Cheilostomatida"},
    {"9a82afca-9e2e-4c0b-8d9f-a523d68a83e6", kBryozoans, "Actiniaria", "Actiniaria"},
    {"5b14a32f-b246-4d03-b3e9-b93d5942d692", kBryozoans, "Edwardsiidae", "Edwardsiidae"},
    {"3f905498-51fa-42f5-9230-493724861ad0", kBryozoans, "Capnea sanguinea", "Capnea sanguinea"},
    {"a47adaf2-4515-493c-a44f-4b513a47ab6f", kBryozoans, "Calliactis parasitica", "Calliactis parasitica"},
    {"23771e5f-f93e-41e5-9d02-a919153d623b", kBryozoans, "Pyura microcosmus", "Pyura microcosmus"},
    {"56541575-cd62-4c0d-b934-5640fc289fa5", kBryozoans, "Styela clava", "Styela clava"},
    {"eab22e3b-3b13-44c3-8f3b-14d2905420df", kBryozoans, "Clavelina lepadiformis", "Clavelina lepadiformis"},
    {"3c1f218a-59cb-4e28-8f2d-394223e75e35", kBryozoans, "Ascidia spp", "Ascidia spp"},
    {"d1a131a2-8b37-4c5c-9cfd-fcb361e68d35", kBryozoans, "Autres", "Others"},
    {"6ecbcdaa-f726-4f20-9a44-bb48a916c4ce", kMollusks, "Tritia reticulata", "Tritia reticulata"},
    {"6e23eba2-c1a2-4f7c-b52d-86e604ca5053", kMollusks, "Trivia monacha", "Trivia monacha"},
    {"ac1e5370-aff7-46af-84a2-734413a818ee", kMollusks, "Trivia arctica", "Trivia arctica"},
    {"c12e7c31-1b6e-4135-a43b-61893c87b9d1", kMollusks, "Diodora graeca", "Diodora graeca"},
    {"2b6b6a2c-0275-445e-b93e-6cb4cbfe17be", kMollusks, "Geitodoris planata", "Geitodoris planata"},
    {"0d51213b-56a0-4923-9009-bb00adc4a212", kMollusks, "Doris pseudoargus", "Doris pseudoargus"},
    {"90743063-feb6-4bd2-b85c-9b2c2a3ef3a6", kMollusks, "Aeolidiella sp", "Aeolidiella sp"},
    {"4569e7e1-c510-4ed9-85cc-126ca1553393", kMollusks, "Jorunna tomentosa", "Jorunna tomentosa"},
    {"d5f83e78-2117-4025-ba53-a94beee9a212", kMollusks, "Crepidula fornicata", "Crepidula fornicata"},
    {"5b37d177-545b-4892-851d-98038eb7e56d", kMollusks, "Calyptraea chinensis", "Calyptraea chinensis"},
    {"937a0e1e-0db5-49e6-bd32-166180304505", kMollusks, "Gibbula magus", "Gibbula magus"},
    {"45f8f214-9cfb-4931-9cda-5274d6e4cbbf", kMollusks, "Jujubinus exasperatus", "Jujubinus exasperatus"},
    {"4f78bb48-b4ed-4443-8924-64da131d99ce", kMollusks, "Venus verrucosa", "Venus verrucosa"},
    {"a4069e54-d59a-4fdb-aa90-0dd53c3c33cc", kMollusks, "Anomia ephippium", "Anomia ephippium"},
    {"2f285735-85b0-4c0c-b5c3-5db0090da535", kMollusks, "Mimachlamys varia", "Mimachlamys varia"},
    {"3e311131-fbfc-4fd1-82cf-40d9562555af", kMollusks, "Talochlamys pusio", "Talochlamys pusio"},
    {"3b6d3e1e-66d1-44d9-a676-236cdb2bae6e", kMollusks, "Autres", "Others"},
    {"da22f83b-24aa-49ae-8bfa-305805ba4aac", kSponges, "Tethya citrina", "Tethya citrina"},
    {"aaacd42c-0d69-4f2a-bb05-c5fd72271b12", kSponges, "Dysidea fragilis", "Dysidea fragilis"},
    {"3def0183-a12b-4bd4-b187-8afd1b764c4d", kSponges, "Terpios gelatinosus", "Terpios gelatinosus"},
    {"c55be8a0-f457-46e1-b7f0-e0c3f89d80f0", kSponges, "Aplysilla spp", "Aplysilla spp"},
    {"6512f50f-709f-4df1-a532-de15615efbdb", kSponges, "Hythios spp", "Hythios spp"},
    {"014a55a2-2f35-4ce8-a518-69b4924e84f8", kSponges, "Hymeniacydon perlevis", "Hymeniacydon perlevis"},
    {"1d308657-7ff6-44ac-9833-656141ad5207", kSponges, "Haliclona spp jaunes", "Haliclona spp jaunes"},
    {"88d13426-870b-4a36-9e4d-4f91fb376d0b", kSponges, "Haliclona spp blanche", "Haliclona spp blanche"},
    {"f604ac55-76ac-4b0b-a911-12007af8ad03", kSponges, "Haliclona oculata", "Haliclona oculata"},
    {"6d2ef66a-9ccc-466f-ae95-53c30665703b", kSponges, "Haliclona simulans", "Haliclona simulans"},
    {"ebe02254-a06b-4dfc-9d7a-70520e286fe9", kSponges, "Clathrina spp", "Clathrina spp"},
    {"6fa31dec-2732-4227-82a7-fd775f90d2e7", kSponges, "Raspailia spp", "Raspailla spp"},
    {"04565705-1205-477d-a81c-d3f56692c8bc", kSponges, "Phorbas spp", "Phorbas spp"},
    {"8b3599cc-d76c-40e7-9d84-1fdb4dac3c09", kSponges, "Autres", "Others"},
    {"abbdba11-f8b5-490c-974b-c2a8e623d055", kCrustose, "Encroutante brune", "Brown crustose"},
    {"f8538d7a-e8c6-461d-a124-045423a80b59", kCrustose, "Peyssonnelia spp", "Peyssonnelia spp"},
    {"4a7082e1-5f48-4006-824b-6b506555595c", kCrustose, "Cruoria cruoriiformis", "Cruoria cruoriiformis"},
    {"124dafdf-3f19-4938-8775-c3daf76cb119", kCrustose, "Lithophyllum spp", "Lithophyllum spp"},
    {"87d9b12c-dab8-4980-853f-6e5b52104415", kCrustose, "Lithophyllum fasciculatum", "Lithophyllum fasciculatum"},
    {"86e70832-2b02-45c4-affe-02ad96d59859", kCrustose, "Phymatolithon calcareum", "Phymatolithon calcareum"},
    {"1de369d0-72cb-4712-a78d-5b05e594a484", kCrustose, "Autres", "Others"},
    {"a4b38172-3db2-434b-b918-678f40ca5652", kErect, "Rouges filamenteuses", "Red filamentous"},
    {"6f192802-6357-4e29-961f-a7fb1fbef3f7", kErect, "Rouges en lames", "Red Blades"},
    {"39d37b9b-f2d7-4abd-958d-2f7e3c80b92c", kErect, "Schizymenia dubyi", "Schizymenia dubyi"},
    {"9775a9f9-62bd-4862-b916-7b9b0d62ae1a", kErect, "Lychaete rhodolithicola", "Lychaete rhodolithicola"},
    {"d97bfc7c-cebc-4c0a-8a5e-ef0cf60175e1", kErect, "Gracilaria sp", "Gracilaria sp"},
    {"81c94028-ca9b-404e-9e3b-c9f9ca3c90eb", kErect, "Autres", "Others"},
    {"c1d9e737-23ab-4307-9dd7-d8829358e6f5", kFreeLiving, "Rytiphlaea tinctoria", "Rytiphlaea tinctoria"},
    {"2cfdf594-6c24-41f9-9486-87d19481b32e", kFreeLiving, "Halopithys incurva", "Halopithys incurva"},
    {"1ce22533-f449-402e-818f-5f8ec1c77c8d", kFreeLiving, "Solieria chordalis", "Solieria chordalis"},
    {"c955485c-5937-4fc1-a059-b154f5ec46e9", kFreeLiving, "Vertebrata martensiana", "Vertebrata martensiana"},
    {"459afb66-7a10-46a0-8d9e-80e1c8611e15", kFreeLiving, "Autres", "Others"},
    {"d4c31dc6-24b0-4879-813e-421c82cd7954", kFloraOthers, "Cyanobactéries", "Cyanobacteria"},
    {"91301186-909c-4811-a3ad-ceb9941b0324", kFloraOthers, "Diatomées", "Diatoms"},
}};
// clang-format on

QString text(const char *utf8)
{
    // Decodes the bytes as UTF-8, which the accented French names depend on. Callers pass only
    // table fields, and the one field that can be null is tested first.
    return QString::fromUtf8(utf8);
}

// Builds a full catalog in one language from both tables. Every group comes first, then every
// species, each in table order. Only the chosen names and descriptions differ between the two
// languages; ids, types, sort orders and colors are the same.
SpeciesCatalog buildCatalog(bool english)
{
    SpeciesCatalog catalog;
    // The version and last-updated strings are the same for both languages.
    catalog.version = QStringLiteral("1.0.0");
    catalog.lastUpdated = QStringLiteral("2025-06-28T00:00:00Z");
    // Groups are appended in table order, not sorted by sortOrder, so the fauna rows come before
    // the flora rows.
    for (const GroupRow &row : kGroups) {
        SpeciesGroup group;
        group.id = text(row.id);
        group.type = text(row.type);
        group.sortOrder = row.sortOrder;
        group.color = text(row.color);
        group.name = text(english ? row.nameEn : row.nameFr);
        // For the fauna "Autres" row, English gives null here, so that group gets no description
        // and a five-key layout. French gives its text and the six-key layout.
        const char *description = english ? row.descriptionEn : row.descriptionFr;
        if (description) {
            group.description = text(description);
            // The layout names description only when there is text for it, so a group without one
            // carries no such key.
            group.layout =
                RecordLayout::ofKeys({"id", "type", "sortOrder", "color", "name", "description"});
        } else {
            group.layout = RecordLayout::ofKeys({"id", "type", "sortOrder", "color", "name"});
        }
        catalog.groups.append(group);
    }
    // 83 species are appended in table order, grouped by their group's block in the table.
    for (const SpeciesRow &row : kSpecies) {
        Species species;
        species.id = text(row.id);
        species.groupId = text(row.groupId);
        species.name = text(english ? row.nameEn : row.nameFr);
        // Every species has the same three keys, since no species field is optional.
        species.layout = RecordLayout::ofKeys({"id", "groupId", "name"});
        catalog.species.append(species);
    }
    return catalog;
}

} // namespace

// A function-local static is built on the first call, once, even if several threads call together,
// and lives until the program ends. The returned reference therefore stays valid.
const SpeciesCatalog &BuiltInSpeciesCatalog::french()
{
    static const SpeciesCatalog catalog = buildCatalog(false);
    return catalog;
}

const SpeciesCatalog &BuiltInSpeciesCatalog::english()
{
    static const SpeciesCatalog catalog = buildCatalog(true);
    return catalog;
}

// Only the exact code "en" selects English. Anything else, including "EN", "en-GB" or an empty
// code, gives the French catalog, since the comparison is case-sensitive and whole.
const SpeciesCatalog &BuiltInSpeciesCatalog::forLanguage(QStringView code)
{
    return code == QLatin1String("en") ? english() : french();
}

} // namespace duvuved
