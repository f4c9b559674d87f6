#pragma once

#include <string>

/// One row of the number-plate catalogue. Saves hold only its index.
struct PlatesClass {
    std::string plateEnglishNumbers;
    std::string plateEnglishText;
    std::string plateArabicText;
    int price = 0;
    bool isGold = false;  ///< priced in gold instead of coins
    bool locked = false;
    int levelRequired = 0;
    bool buyFromStore = false;
    bool canUnlockWithCurrency = true;
    bool isRamadanExclusive = false;
    bool notAvailable = false;
    bool UnlockFromBundle = false;
};
