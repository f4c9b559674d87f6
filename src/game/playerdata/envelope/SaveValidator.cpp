/*
 * Walks the tree of an envelope with CheckedValue and gathers every finding instead of stopping at
 * the first. ValidateTree checks the bookkeeping, then the progress and its collections, and last
 * compares the content hash with the progress. The tree supplies the paths and shows which members
 * are null, while the typed envelope serves for comparisons between members, so both must describe
 * the same data. The three entry points differ in whether they look at the progress, the
 * catalogues and the hash.
 */
#include "game/playerdata/envelope/SaveValidator.h"

#include "engine/core/Crypto.h"
#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "game/playerdata/envelope/CheckedValue.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "game/playerdata/json/RecordJson.h"

namespace {

using Value = CheckedValue;

void CheckAchievements(const Value& achievements) {
    achievements.ForEachEntry(
        [](const Value& entry) { entry.Apply(&Value::OptionalText, {"descriptionEN", "descriptionAR"}); });
}

void CheckStatistics(const Value& stats) {
    stats.Apply(&Value::NonNegative,
                {"longestDriftChain", "consecutiveDailyLogins", "goldSpent", "carsCollected", "highestSkarvelPoints"});
    stats["distanceDriven"].FiniteNonNegative();
    stats.Apply(&Value::NonNegative, {"mvpWins", "challengesWon", "profileLevel", "tiresPopped"});
}

void CheckProfile(const Value& profile) {
    // Stopping here gives a null profile one finding instead of one for each member that may not
    // be null.
    if (!profile.RequirePresent()) return;
    profile["playerID"].RequiredText();
    profile["playerName"].OptionalText();
    profile["topMedals"].IntSet();
    CheckAchievements(profile["recentAchievements"]);
    CheckStatistics(profile["playerStats"]);
}

// Shared by the lists that hold one entry per car. The id is checked here, so `check` need only
// look at the rest of the entry. Duplicates are reported against the list, and a missing id reads
// as 0 and so counts as car 0.
void CheckEntriesByCar(const Value& list, std::string_view idMember, const Value::Check& check) {
    std::set<int64_t> seen;
    list.ForEachEntry([&](const Value& entry) {
        const Value id = entry[idMember];
        id.NonNegative();
        list.ReportIf(!seen.insert(id.Integer()).second, "contains duplicate car IDs");
        check(entry);
    });
}

void CheckPerCarList(const Value& container, const Value::Check& check) {
    const Value cars = container["cars"];
    // A null list is reported under the container, as in "progress.carsRims is null", while its
    // entries keep the longer path, as in progress.carsRims.cars[2].
    if (cars.Named(container).RequirePresent()) CheckEntriesByCar(cars, "carId", check);
}

void CheckDecals(const Value& decals) {
    // Named drops `_data` from the path, so a bad decal is reported as
    // progress.carDecals[0].value[1].xSize.
    CheckEntriesByCar(decals["_data"].Named(decals), "key", [](const Value& item) {
        item["value"].ForEachEntry([](const Value& decal) {
            decal.Apply(&Value::Finite, {"xPosition", "yPosition", "zPosition", "xRotation", "yRotation", "zRotation",
                                         "xSize", "ySize", "zSize"});
        });
    });
}

void CheckRims(const Value& car) {
    const Value rims = car["rims"];
    // A rim is identified by category and id together: one id may occur once in each category, and
    // only a repeat of the same pair is a finding.
    std::set<std::pair<int64_t, int64_t>> seen;
    rims.ForEachEntry([&](const Value& rim) {
        const Value id = rim["rimId"];
        const Value category = rim["rimCategory"];
        id.NonNegative();
        // Custom is the upper bound, so a category added after it in the enum is refused until
        // this line changes.
        category.ReportIf(category.Integer() < 0 || category.Integer() > static_cast<int>(RimCategory::Custom),
                          "is invalid");
        rims.ReportIf(!seen.emplace(category.Integer(), id.Integer()).second, "contains duplicate rim IDs");
    });
}

void CheckPlayCounts(const Value& counts) {
    counts.ForEachKey([&](int car, const Value& count) {
        // The key is the car ID. Both findings name the map as a whole, not the entry.
        counts.ReportIf(car < 0, "contains a negative car ID");
        counts.ReportIf(count.Integer() < 0, "contains a negative count");
    });
}

void CheckEngineUpgrades(const Value& upgrades) {
    if (!upgrades.RequirePresent()) return;
    upgrades["owned"].RequireCollection();
    const Value builds = upgrades["builds"];
    builds.ForEachKey([&](int car, const Value& build) {
        // Reported as a member of `builds`, without the key of the car.
        const Value equipped = build["equipped"].Named(builds, "equipped");
        builds.ReportIf(car < 0, "contains a negative car ID");
        builds.ReportIf(build.IsNull(), "contains a null build");
        // A null build also reads as null equipped slots, so the first test keeps it to one
        // finding.
        builds.ReportIf(!build.IsNull() && equipped.IsNull(), "contains null equipped slots");
        if (!equipped.IsNull()) equipped.RequireCollection();
    });
    upgrades["marketOffers"].RequireCollection();
}

void CheckCurrentPlate(const Value& plate, const SaveValidationContext& context) {
    // A negative plate is not looked up in the catalogue.
    if (plate.Integer() >= 0) plate.InCatalogue(context.validPlateIds);
}

void CheckTuning(const Value& tunings) {
    tunings.ForEachKey([&](int car, const Value& tuning) {
        tunings.ReportIf(car < 0, "contains a negative car ID");
        tunings.ReportIf(tuning.IsNull(), "contains a null value");
        // For a null tuning these members read as 0 and add nothing to the finding above.
        tuning.Apply(&Value::Finite, {"frontCamberAngle", "rearCamberAngle", "frontFlangePosition",
                                      "rearFlangePosition", "suspensionHeight"});
    });
}

void CheckTandem(const Value& tandem) {
    const Value stages = tandem["stages"];
    if (!stages.Named(tandem).RequirePresent()) return;
    std::set<std::string_view> seen;
    stages.ForEachEntry([&](const Value& stage) {
        const Value id = stage["stageId"];
        id.RequiredText();
        // An empty id already has its finding from RequiredText, so it is kept out of the search
        // for duplicates.
        stages.ReportIf(!id.String().empty() && !seen.insert(id.String()).second, "contains duplicate stage IDs");
        stage.Apply(&Value::NonNegative, {"highScore", "starsEarned"});
    });
}

void CheckCollections(const Value& progress, const SaveValidationContext& context) {
    CheckDecals(progress["carDecals"]);
    CheckPerCarList(progress["carsRims"], CheckRims);
    CheckPlayCounts(progress["carPlayCount"]);
    CheckEngineUpgrades(progress["engineUpgrades"]);
    CheckPerCarList(progress["carsPlates"], [&](const Value& car) {
        car["ownedPlates"].NonNegativeIntSet();
        car["ownedPlates"].InCatalogue(context.validPlateIds);
        // The current plate is checked against the catalogue only, not against the plates that the
        // car owns.
        CheckCurrentPlate(car["currentPlate"], context);
    });
    CheckTuning(progress["tuningData"]);
    CheckPerCarList(progress["_CustomDecalData"], [](const Value& car) {
        car.Apply(&Value::OptionalText, {"text", "colorHex", "bgColorHex"});
        car.Apply(&Value::Finite, {"characterSpacing", "lineSpacing", "fontSize"});
    });
    CheckTandem(progress["tandemProgress"]);
    CheckPerCarList(progress["carsRental"], [&](const Value& car) {
        car["rentedUntilUtc"].TimeStamp();
        car["carId"].InCatalogue(context.validCarIds);
    });
}

void CheckLastRental(const Value& progress) {
    const Value day = progress["lastCarRentalDayUtc"];
    const std::optional<DateTime> date = DateTime::Parse(day.String());
    // Parse may accept more than a plain day, so the day key must give back the same text:
    // 2024-03-05T10:00:00Z is a valid time but not equal to 2024-03-05.
    day.ReportIf(!day.String().empty() && (!date || date->DayKey() != day.String()), "is not yyyy-MM-dd");
    const Value car = progress["lastCarRentalCarId"];
    car.ReportIf(car.Integer() < -1, "is below -1");
}

void CheckProgress(const Value& progress, const PlayerProgressV2& record, const SaveValidationContext& context) {
    progress["playerID"].RequiredText();
    progress.Apply(&Value::OptionalText, {"playerName", "musicKey", "sfxKey"});
    progress["currentCar"].NonNegative();
    progress["selectedCarId"].ReportIf(record.selectedCarId < -1, "is below -1");
    // With current car 3, a selection of -1 or 3 passes and 4 is a finding. Normalize brings the
    // two into line before a save.
    progress["selectedCarId"].ReportIf(record.selectedCarId >= 0 && record.selectedCarId != record.currentCar,
                                       "does not match currentCar");
    progress.Apply(&Value::NonNegative, {"coins", "gold", "keys", "freeReplayCount", "freeDroneCount", "currentLevel"});
    progress["XP"].FiniteNonNegative();
    progress.Apply(&Value::ZeroToOne, {"music", "sfx"});

    progress["topMedals"].IntSet();
    progress.Apply(&Value::NonNegativeIntSet, {"unlockedCars", "plates", "claimedLevels", "ramadanClaimedDays"});
    const bool locked = std::ranges::count(record.unlockedCars, record.currentCar) == 0;
    // A null list has already been reported by the set check above, so the car is not called
    // locked as well.
    progress["currentCar"].ReportIf(locked && !progress["unlockedCars"].IsNull(), "is not unlocked");
    progress["unlockedCars"].InCatalogue(context.validCarIds);
    progress["currentCar"].InCatalogue(context.validCarIds);
    progress["plates"].InCatalogue(context.validPlateIds);
    CheckCurrentPlate(progress["currentPlate"], context);

    CheckProfile(progress["profileData"]);
    CheckAchievements(progress["recentAchievements"]);
    CheckStatistics(progress["playerStats"]);
    // OptionalText reports a null item itself, so the plain visit is enough here.
    progress["carColors"].ForEachItem(&Value::OptionalText);
    progress["carDefaultColors"].ForEachItem(&Value::OptionalText);
    CheckCollections(progress, context);
    CheckLastRental(progress);
}

void CheckBookkeeping(const Value& root, const SaveEnvelopeV2& envelope, bool hashed) {
    root["schemaVersion"].ReportIf(envelope.schemaVersion != SaveEnvelopeV2::CurrentSchemaVersion, "is unsupported");
    root.Apply(&Value::RequiredText,
               {"ownerUserId", "accountKind", "createdInstallId", "lastWriterInstallId", "lineageId"});
    // UnsignedDecimal lets an empty text pass, which suits the acknowledged version but not this
    // one.
    root["progressVersion"].ReportIf(envelope.progressVersion.empty(), "is empty");
    root.Apply(&Value::UnsignedDecimal, {"progressVersion", "lastCloudAckProgressVersion"});
    root["authorityEpoch"].NonNegative();
    root["appliedMutationIds"].TextSet();
    root["baseCloudContentHash"].Hash();
    root["lastCloudAckContentHash"].Hash();
    // Before hashing, the envelope's content hash is still empty, and the two checks below would
    // refuse it.
    if (!hashed) return;
    root["contentHash"].ReportIf(envelope.contentHash.empty(), "is empty");
    root["contentHash"].Hash();
}

void CheckContentHash(const Value& hash, const SaveValue& progress) {
    // CheckBookkeeping has already reported an empty hash.
    if (hash.String().empty()) return;
    try {
        const std::string actual = Crypto::Sha256Hex(SaveCanonicalizer::SerializeCanonical(progress));
        hash.ReportIf(!Text::EqualsIgnoreCase(hash.String(), actual), "does not match progress");
    } catch (const InvalidDataError& error) {
        hash.ReportIf(true, std::string("could not be calculated: ") + error.what());
    }
}

}  // namespace

std::string SaveValidationResult::ToString() const {
    return IsValid() ? "Valid" : Text::Join(errors, "; ");
}

namespace {

/// With `hashed` off, the content hash is left out: it is about to be computed from this very tree.
SaveValidationResult ValidateTree(const SaveValue& tree, const SaveEnvelopeV2& envelope,
                                  const SaveValidationContext& context, bool hashed) {
    SaveValidationResult result;
    // With an empty root path, findings begin with the member's own name.
    const Value root(tree, "", result);
    CheckBookkeeping(root, envelope, hashed);

    const Value progress = root["progress"];
    // Without progress, the checks below would only repeat this finding in other words. Passing it
    // also proves that the tree has the member, which the dereference of Find further down relies
    // on.
    if (!progress.RequirePresent()) return result;
    // An empty owner has its own finding, so the two ids are compared only when there is one.
    progress["playerID"].ReportIf(!envelope.ownerUserId.empty() && envelope.ownerUserId != envelope.progress.playerID,
                                  "does not match ownerUserId");
    CheckProgress(progress, envelope.progress, context);
    if (hashed) CheckContentHash(root["contentHash"], *tree.Find("progress"));
    return result;
}

}  // namespace

SaveValidationResult SaveValidator::Validate(const SaveEnvelopeV2& envelope, const SaveValidationContext& context) {
    return ValidateTree(RecordJson::ToValue(envelope), envelope, context, true);
}

// The empty context turns the catalogue checks off. The tree's progress must still be a tree of
// members, so this has to run before StampContentHash, which puts a single text in its place.
SaveValidationResult SaveValidator::ValidateBeforeHashing(const SaveValue& tree, const SaveEnvelopeV2& envelope) {
    return ValidateTree(tree, envelope, {}, false);
}

// Looks at nothing inside the progress, so the tree may already be stamped. The content hash must
// be there and have the right form, but it is not compared with the progress.
SaveValidationResult SaveValidator::ValidateBookkeeping(const SaveValue& tree, const SaveEnvelopeV2& envelope) {
    SaveValidationResult result;
    CheckBookkeeping(Value(tree, "", result), envelope, true);
    return result;
}
