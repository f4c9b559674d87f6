/*
 * Looks up and unlocks a car's rims by id and category together, so the same id in two categories
 * counts as two rims.
 */
#include "game/playerdata/records/CarsRimData.h"

namespace {

auto FindRim(auto& rims, int rimId, RimCategory category) {
    return std::ranges::find_if(rims,
                                [&](const RimState& rim) { return rim.rimId == rimId && rim.rimCategory == category; });
}

}  // namespace

bool CarRimData::IsUnlocked(int rimId, RimCategory category) const {
    const auto rim = FindRim(rims, rimId, category);
    return rim != rims.end() && rim->unlocked;
}

void CarRimData::UnlockRim(int rimId, RimCategory category) {
    const auto rim = FindRim(rims, rimId, category);
    if (rim != rims.end()) {
        rim->unlocked = true;
    } else {
        // A rim without an entry counts as locked, so one is needed only here.
        rims.push_back({rimId, true, category});
    }
}
