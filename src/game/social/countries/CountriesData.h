#pragma once

#include <string>

/// The 192 countries. A country's index is saved and sent to other players, so their order must never change.
struct CountriesData {
    /// Each joined with ", ".
    std::string allCountriesNames;
    std::string allCountriesCode;  ///< ISO 3166-1 alpha-2, upper case

    CountriesData();
};
