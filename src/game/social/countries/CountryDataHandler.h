#pragma once

#include <span>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/social/countries/CountriesData.h"

/// Looks countries up by index. It is empty until the garage has initialised it.
class CountryDataHandler {
public:
    /// A country's flag is the sprite that is named like its code, in lower case.
    static void Initialize(const CountriesData& countriesData, std::span<const Sprite> countriesFlags);

    static int Count();

    /// Both are empty for an index that is no country.
    static Sprite GetCountryFlagByIndex(int index);
    static std::string GetCountryNameByIndex(int index);

    /// The lower-case codes of a table, by index.
    static std::vector<std::string> FlagNames(const CountriesData& countriesData);
};
