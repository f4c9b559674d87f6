/*
 * Splits the country table into names and flags that share one index, and answers lookups from
 * them. Initialize has to run first; until then lookups give empty results.
 */
#include "game/social/countries/CountryDataHandler.h"

#include "engine/core/RunLocal.h"
#include "engine/core/Text.h"

namespace {

RunLocal<std::vector<std::string>> names;
RunLocal<std::vector<Sprite>> flags;

std::vector<std::string> SplitList(std::string_view list) {
    // Split takes a single character, so the two-character separator becomes a newline first; the
    // space in "Costa Rica" survives.
    return Text::Split(Text::Replace(list, ", ", "\n"), '\n');
}

}  // namespace

void CountryDataHandler::Initialize(const CountriesData& countriesData, std::span<const Sprite> countriesFlags) {
    names = SplitList(countriesData.allCountriesNames);
    flags->clear();
    for (const std::string& flagName : FlagNames(countriesData)) {
        const auto flag = std::ranges::find(countriesFlags, flagName, &Sprite::name);
        // A missing sprite still takes a slot, which keeps later flags at their country's index.
        flags->push_back(flag != countriesFlags.end() ? *flag : Sprite());
    }
}

int CountryDataHandler::Count() {
    return static_cast<int>(names->size());
}

Sprite CountryDataHandler::GetCountryFlagByIndex(int index) {
    return index >= 0 && index < std::ssize(*flags) ? (*flags)[index] : Sprite();
}

std::string CountryDataHandler::GetCountryNameByIndex(int index) {
    return index >= 0 && index < Count() ? (*names)[index] : "";
}

std::vector<std::string> CountryDataHandler::FlagNames(const CountriesData& countriesData) {
    // Lower-casing leaves the ", " separators intact.
    return SplitList(Text::ToLower(countriesData.allCountriesCode));
}
