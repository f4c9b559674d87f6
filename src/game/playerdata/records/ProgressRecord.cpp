/*
 * Fills in defaults for each car without overwriting existing values: colours are only appended,
 * and tuning entries are added only where none exists.
 */
#include "game/playerdata/records/ProgressRecord.h"

#include <array>

namespace {

/// The current car's index comes from a file or the server, so it must not size a list unchecked.
constexpr int kMaxPaddedCars = 10'000;

// Its position is the car index. Too many colours for `kCarCount` fail to compile, but too few
// leave empty ones at the end.
constexpr std::array<std::string_view, ProgressRecord::kCarCount> kDefaultCarColors = {
    "E0E0E0", "D9D9D9", "C8C2A5", "E0E0E0", "3C0000", "B9C1CE", "BC0000", "FFFFFF", "B4B4B4",
    "E0E0E0", "B69F6E", "F8F8F8", "AD0000", "1420AC", "D9D9D9", "BCBCBC", "B69F6E", "FFFFFF",
    "C5C5C5", "EEEEEE", "FFFFFF", "D9D9D9", "D9D9D9", "004A8E", "E2E2E2", "E2E2E2", "161616"};

void PadColors(std::vector<std::string>& colors, int count) {
    for (int car = static_cast<int>(colors.size()); car < count; ++car) {
        colors.emplace_back(ProgressRecord::DefaultCarColor(car));
    }
}

}  // namespace

ProgressRecord::ProgressRecord() {
    for (int car = 0; car < kCarCount; ++car) playerData.tuningData.try_emplace(car);
}

std::string_view ProgressRecord::DefaultCarColor(int car) {
    return car >= 0 && car < kCarCount ? kDefaultCarColors[car] : "E0E0E0";
}

void ProgressRecord::MigrateCarColorLists() {
    // Car 30 gives 31 entries, car 5 gives 27, and car 10,000 falls back to 27. The test comes
    // before the addition, so the sum cannot overflow.
    const int count = CurrentCar < kMaxPaddedCars ? std::max(CurrentCar + 1, kCarCount) : kCarCount;
    PadColors(playerData.carColors, count);
    PadColors(playerData.carDefaultColors, count);
    for (int car = 0; car < count; ++car) playerData.tuningData.try_emplace(car);
}
