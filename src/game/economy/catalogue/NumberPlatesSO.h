#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"
#include "game/playerdata/records/PlatesClass.h"

/// The rows of the number-plate catalogue, in plate index order. Level rewards unlock rows in place.
struct CarPlateScriptable {
    std::vector<PlatesClass> plates;
};

/// One plate of the catalogue: how it looks, and for whom it is. `Plates` is its row of the catalogue itself.
struct NumberPlatesSO {
    std::string name;
    bool isEmptyPlate = false;    ///< stands for no plate
    bool IsPremiumPlate = false;  ///< one picture, without texts
    Sprite plateBackgroundSprite;
    bool isCarSpecific = false;
    int specificCarId = -1;
    PlatesClass* Plates = nullptr;

    bool IsFor(int car) const { return isCarSpecific && specificCarId == car; }
};

/// The plate assets by plate index; their rows are those of `catalogue`.
struct PlateCatalogue {
    std::shared_ptr<CarPlateScriptable> catalogue;
    std::vector<std::shared_ptr<NumberPlatesSO>> plates;

    int Count() const { return static_cast<int>(plates.size()); }
    const NumberPlatesSO* At(int index) const { return index >= 0 && index < Count() ? plates[index].get() : nullptr; }
    int IndexOf(const NumberPlatesSO* plate) const;
};

/// The red plate style: shown or hidden on every car model, stored in the device preference "NumberPlateState".
struct RedlateEvents {
    static constexpr const char* kPlateKey = "NumberPlateState";
    static inline Event<bool> OnPlateStateChanged;
};

/// Each decimal digit as its Arabic-Indic counterpart, U+0660 to U+0669; everything else as it is.
std::string ArabicDigits(std::string_view latin);

/// Whether the player may fit this plate on this car: owned, or made for it.
bool OwnsPlate(const std::vector<int>& owned, int index, const NumberPlatesSO& plate, int car);
