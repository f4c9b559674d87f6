/*
 * Looks up a map's row by its scene name and gives its English and Arabic names as one caption.
 */
#include "game/common/maps/MapNames.h"

#include "engine/core/Text.h"

namespace {

struct Row {
    std::string_view scene;
    const char* english;
    const char* arabic;
};

constexpr Row kRows[] = {
    {"AlFurousiya", "Al Furousiya", "الفروسية"},
    {"Baramel", "Al Baramel", "غروب البراميل"},
    {"OthaimAlSali", "Othaim Al Sali", "عثيم السلي"},
    {"City", "City", "المملكة"},
    {"Binban", "Binban", "بنبان"},
    {"Roleplay", "Roleplay", "محاكاة الواقع"},
};

}  // namespace

Caption MapNames::Display(std::string_view mapName) {
    // With the spaces gone, "Al Furousiya" finds the row "AlFurousiya"; the comparison still heeds
    // upper and lower case.
    const auto row = std::ranges::find(kRows, Text::Replace(mapName, " ", ""), &Row::scene);
    return row != std::end(kRows) ? Caption::Bilingual(row->english, row->arabic) : Caption(mapName);
}
