#pragma once

#include <filesystem>

#include "game/playerdata/envelope/SaveEnvelopeV2.h"

/// Saves for tests and benchmarks.
namespace SampleSaves {

/// Every car, with ten decals (or the given number), rims, a plate, a text and a full engine build; and a full parts
/// inventory.
void FillLateGame(PlayerData& player, int decalsPerCar = 10);

/// A valid envelope from another device.
SaveEnvelopeV2 CloudCopy(const std::string& owner, int coins, int64_t progressVersion = 5);

/// Writes a record's JSON as an encrypted legacy file, and sets the key for it.
void WriteLegacyJson(const std::filesystem::path& file, const std::string& recordJson);

}  // namespace SampleSaves
