/*
 * Builds save data in three shapes: a player with much progress, an envelope as a cloud would hold
 * it, and an encrypted file in the legacy form. The content is fixed by the arguments and a
 * constant seed, so repeated runs work on the same data.
 */
#include "support/SampleSaves.h"

#include <random>

#include "engine/core/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/playerdata/envelope/SaveProgressMapper.h"
#include "game/playerdata/json/SaveJson.h"

namespace SampleSaves {
namespace {

// With these numbers the inventory gets 12 * 3 * 6 = 216 entries.
constexpr int kPartSlots = 12;
constexpr int kPartsPerSlot = 3;
constexpr int kPartLevels = 6;

void FillCar(PlayerData& player, int car, int decalsPerCar, std::mt19937& random) {
    // Each call draws anew from -2 to 2. The values in braces are drawn from left to right, and
    // the factor 90 widens the range to -180 to 180.
    const auto any = [&] { return std::uniform_real_distribution(-2.f, 2.f)(random); };
    std::vector<DecalClass> decals;
    for (int i = 0; i < decalsPerCar; ++i) {
        decals.push_back({i, any(), any(), any(), 90 * any(), 90 * any(), 90 * any(), any(), any(), any()});
    }
    player.carDecals._data.push_back({car, decals});
    // Car 0 gets the same content as the others but is not listed as unlocked.
    if (car != 0) player.unlockedCars.push_back(car);
    player.carPlayCount[car] = car * 3;
    for (int rim = 1; rim <= 4; ++rim) player.carsRims.GetCar(car).UnlockRim(rim, RimCategory::Custom);
    player.carsPlates.GetCar(car).ownedPlates = {1, 2, 12};
    player._CustomDecalData.GetCar(car).text = "هجولة 2030";
    CarEngineBuild& build = player.engineUpgrades.builds[car];
    build.engineDefId = "engine_v8";
    for (int slot = 0; slot < kPartSlots; ++slot) {
        // The part ids must match those that FillLateGame puts into the inventory, so that what is
        // equipped is also owned.
        build.equipped.push_back({fmt::format("slot{}", slot), fmt::format("part_{}_0", slot), 5});
    }
}

}  // namespace

void FillLateGame(PlayerData& player, int decalsPerCar) {
    std::mt19937 random(1);
    for (int car = 0; car < ProgressRecord::kCarCount; ++car) FillCar(player, car, decalsPerCar, random);
    for (int part = 0; part < kPartSlots * kPartsPerSlot; ++part) {
        // Part 7 becomes "part_2_1": slot 7 / 3 = 2, remainder 1.
        const std::string id = fmt::format("part_{}_{}", part / kPartsPerSlot, part % kPartsPerSlot);
        for (int level = 0; level < kPartLevels; ++level) player.engineUpgrades.owned.push_back({id, level, 2});
    }
}

SaveEnvelopeV2 CloudCopy(const std::string& owner, int coins, int64_t progressVersion) {
    ProgressRecord record;
    record.playerData.coins = coins;
    record.playerData.progressVersion = progressVersion;
    return SaveProgressMapper::ToEnvelope(record, owner, "email", "another-device");
}

void WriteLegacyJson(const std::filesystem::path& file, const std::string& recordJson) {
    const std::string key(Crypto::kAesKeySize, 'k');
    // The key stays in the current settings after the call, so code that reads the file through
    // them can decrypt it.
    Settings::Current().legacySaveKey = key;
    // The hash is taken over the very text stored as data; changing one without the other breaks
    // the match.
    const SaveValue container{SaveValue::Members{{"hash", {Crypto::Sha256Hex(recordJson)}}, {"data", {recordJson}}}};
    files::WriteAtomically(file, Crypto::ToBase64(Crypto::EncryptAesCbc(key, SaveJson::Write(container))));
}

}  // namespace SampleSaves
