/*
 * Chooses between a local save and its cloud copy by pure comparison, keeping nothing between
 * calls. `TryDecide` is the outer step: it turns the state of the cloud read into a call to
 * `Reconcile`, or into a reason for not deciding. `Reconcile` turns away a blank user, then
 * invalid or foreign envelopes, and settles the cases where a copy is absent. Two usable copies go
 * on to `Compare`, which ranks them by authority epoch, content hash and progress version. Where
 * counters cannot settle it, `HasRealProgress` looks for a departure from the values of a new
 * record.
 */
#include "game/accounts/cloud/SaveReconcileEngine.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "game/playerdata/conflicts/SaveConflictAutoResolver.h"
#include "game/playerdata/envelope/SaveEnvelopeV2.h"
#include "game/playerdata/envelope/SaveValidator.h"

namespace SaveReconcileEngine {
namespace {

using enum SaveDecisionAction;
using std::ranges::any_of;

// These figures describe an untouched record. Changing one changes which saves count as real, and
// so which copy wins.
constexpr int kStarterCar = 0;
constexpr int kStarterGold = 100;
constexpr int kStarterXP = 2;

/// One fewer than the data store pads a colour list to, so every record that has begun to autosave has real progress.
/// Saves in the field have been judged by this figure, which therefore stays.
constexpr size_t kStarterColorCount = 26;

// Both ends are included, and a negative value is outside, so callers treat it as progress.
bool IsWithin(auto value, int most) {
    return value >= 0 && value <= most;
}

// `carsCollected` is measured against a count given by the caller. With 1, both 0 and 1 belong to
// a new record and 2 is progress. Every other figure must be exactly zero.
bool HasStatsProgress(const PlayerStats& stats, int starterCarCount) {
    return stats.longestDriftChain != 0 || stats.consecutiveDailyLogins != 0 || stats.lastDailyLoginDay != 0 ||
           stats.goldSpent != 0 || stats.highestSkarvelPoints != 0 || stats.mvpWins != 0 || stats.challengesWon != 0 ||
           stats.profileLevel != 0 || stats.tiresPopped != 0 || stats.distanceDriven != 0.f ||
           !IsWithin(stats.carsCollected, starterCarCount);
}

/// For the members that the progress and its public profile both have.
bool HasProfileProgress(const auto& profile, int starterCarCount) {
    // XP of 0 to 2 and level 0 or 1 still pass for a new record; XP 3 or level 2 does not.
    return !IsWithin(profile.XP, kStarterXP) || !IsWithin(profile.currentLevel, 1) || profile.playerAvatarIndex != 0 ||
           profile.playerFrameIndex != 0 || profile.location != 0 || profile.favouriteCar != 0 ||
           profile.favouriteMap != 0 || !profile.topMedals.empty() || !profile.recentAchievements.empty() ||
           HasStatsProgress(profile.playerStats, starterCarCount);
}

bool HasSpentOrEarned(const PlayerProgressV2& progress) {
    // Gold of 0 and of 100 both look untouched, while 50 or 150 is progress. The free counts start
    // at 1, so using one up shows just as gaining one does.
    return progress.coins != 0 || progress.keys != 0 || (progress.gold != 0 && progress.gold != kStarterGold) ||
           progress.freeReplayCount != 1 || progress.freeDroneCount != 1;
}

// The list must be exactly one starter car. An empty list or a repeated entry fails the test, and
// `HasRealProgress` then counts the record as real. A selected ID of -1 is accepted as no
// selection.
bool HasOnlyStarterCars(const PlayerProgressV2& progress) {
    return progress.unlockedCars == std::vector{kStarterCar} && progress.currentCar == kStarterCar &&
           (progress.selectedCarId == -1 || progress.selectedCarId == kStarterCar);
}

// An empty list and a list holding just 0 are both unclaimed; {0, 1} or {1} is progress.
bool HasClaimedLevels(const std::vector<int>& levels) {
    return !levels.empty() && levels != std::vector{0};
}

bool HasOwnedPlates(const PlayerProgressV2& progress) {
    // Serves both the progress record and a single car, which share these two members. Only -1
    // together with the empty flag counts as unfitted.
    const auto isFitted = [](const auto& holder) { return holder.currentPlate != -1 || !holder.isEmptyPlate; };
    return !progress.plates.empty() || isFitted(progress) ||
           any_of(progress.carsPlates.cars,
                  [&](const CarPlateData& car) { return isFitted(car) || !car.ownedPlates.empty(); });
}

// A rim entry is harmless only when it is the default one and unlocked, so a locked entry marks
// the car as changed even with ID 0.
bool HasNonDefaultRims(const CarRimData& car) {
    return car.selectedRimId != 0 || car.selectedRimCategory != RimCategory::Manufacture ||
           any_of(car.rims, [](const RimState& rim) {
               return rim.rimId != 0 || rim.rimCategory != RimCategory::Manufacture || !rim.unlocked;
           });
}

bool HasCustomDecals(const CustomDecalsEntry& entry) {
    // A fresh entry supplies the defaults to compare with, so this test follows any change made to
    // them in the type. Colours ignore case, since hex digits may be written either way.
    const CustomDecalsEntry blank;
    return !entry.text.empty() || !Text::EqualsIgnoreCase(entry.colorHex, blank.colorHex) || entry.isBold ||
           entry.isItalic || entry.isUnderline || entry.characterSpacing != blank.characterSpacing ||
           entry.lineSpacing != blank.lineSpacing || entry.fontSize != blank.fontSize || entry.bgEnabled ||
           !Text::EqualsIgnoreCase(entry.bgColorHex, blank.bgColorHex);
}

// Each colour is compared with the default for its own position. A short or empty list is not
// progress in itself, but one longer than the limit is, whatever colours it holds.
bool HasNonDefaultColors(const std::vector<std::string>& colors) {
    if (colors.size() > kStarterColorCount) return true;
    for (int car = 0; car < std::ssize(colors); ++car) {
        if (!Text::EqualsIgnoreCase(colors[car], ProgressRecord::DefaultCarColor(car))) return true;
    }
    return false;
}

// A build entry alone proves nothing; it needs an engine ID, a level other than 0 or an equipped
// part.
bool HasEngineUpgradeInventory(const EngineUpgradeSaveData& upgrades) {
    return !upgrades.owned.empty() || any_of(upgrades.builds, [](const auto& entry) {
        const CarEngineBuild& build = entry.second;
        return !build.engineDefId.empty() || build.engineLevel != 0 || !build.equipped.empty();
    });
}

bool HasCustomizedCars(const PlayerProgressV2& progress) {
    return HasOwnedPlates(progress) || any_of(progress.carsRims.cars, HasNonDefaultRims) ||
           any_of(progress.carDecals._data, [](const auto& car) { return !car.value.empty(); }) ||
           any_of(progress._CustomDecalData.cars, HasCustomDecals) || HasNonDefaultColors(progress.carColors) ||
           HasNonDefaultColors(progress.carDefaultColors) ||
           any_of(progress.tuningData, [](const auto& car) { return car.second != TuningData(); }) ||
           HasEngineUpgradeInventory(progress.engineUpgrades);
}

// Play counts and stages may be present with zero values, so the contents are tested and not the
// size of the lists.
bool HasPlayed(const PlayerProgressV2& progress) {
    return any_of(progress.carPlayCount, [](const auto& car) { return car.second != 0; }) ||
           any_of(progress.tandemProgress.stages, [](const TandemMode::TandemStageProgress& stage) {
               return stage.highScore != 0 || stage.completed || stage.starsEarned != 0;
           });
}

bool HasRamadanProgress(const RamadanProgress& calendar) {
    // Day 0 and day 1 are both starting values.
    return !IsWithin(calendar.ramadanCurrentDay, 1) || calendar.ramadanLastClaimTicks != 0 ||
           !calendar.ramadanClaimedDays.empty() || calendar.ramadanWelcomeClaimed;
}

bool HasRentalProgress(const PlayerProgressV2& progress) {
    return !progress.lastCarRentalDayUtc.empty() || progress.lastCarRentalCarId != -1 ||
           any_of(progress.carsRental.cars,
                  [](const CarRentalData& car) { return !car.rentedUntilUtc.empty() || car.addedByRental; });
}

bool IsValidEnvelope(const SaveEnvelopeV2& envelope) {
    return SaveValidator::Validate(envelope).IsValid();
}

// The owner is recorded in the envelope and again inside the progress, and both must match.
// `HasProgress` is tested before the progress is read, so an envelope without any is refused.
bool IsOwnedBy(const SaveEnvelopeV2& envelope, std::string_view userId) {
    return envelope.ownerUserId == userId && envelope.HasProgress() && envelope.progress.playerID == userId;
}

// Relies on `Reconcile` having validated the envelope first. A version that still cannot be read
// throws, because treating it as 0 would send the comparison down the uncounted path.
uint64_t ParseProgressVersion(const SaveEnvelopeV2& envelope) {
    const auto version = envelope.ProgressVersionNumber();
    if (!version) throw std::logic_error("Validated progressVersion could not be parsed.");
    return *version;
}

/// A cloud copy that never counted its progress is judged by what it holds.
SaveDecision CompareUncounted(bool localIsReal, bool cloudIsReal) {
    if (localIsReal && cloudIsReal) return {Conflict, "legacy-both-real-divergent"};
    if (localIsReal) return {Upload, "legacy-baseline-cloud-real-local"};
    return {Apply, cloudIsReal ? "legacy-baseline-local-real-cloud" : "legacy-both-baseline-cloud-preferred"};
}

// The order of the tests is the ranking. A higher epoch wins outright: local epoch 3 with version
// 1 beats cloud epoch 2 with version 50. Within one epoch equal hashes mean there is nothing to
// do, whatever the versions say. Only then do the version numbers count.
SaveDecision Compare(const SaveEnvelopeV2& local, const SaveEnvelopeV2& cloud) {
    if (local.authorityEpoch > cloud.authorityEpoch) return {Upload, "local-authority-epoch-higher"};
    if (cloud.authorityEpoch > local.authorityEpoch) return {Apply, "cloud-authority-epoch-higher"};
    if (Text::EqualsIgnoreCase(local.contentHash, cloud.contentHash)) return {NoOp, "same-content-hash"};

    const uint64_t localVersion = ParseProgressVersion(local);
    const uint64_t cloudVersion = ParseProgressVersion(cloud);
    // Must come before the test for equal versions. With both at 0, a new local record and a
    // played cloud copy give Apply here, where the next line would report a conflict.
    if (cloudVersion == 0) return CompareUncounted(HasRealProgress(local.progress), HasRealProgress(cloud.progress));
    if (localVersion == cloudVersion) return {Conflict, "equal-progress-version-divergent"};
    if (localVersion < cloudVersion) return {Apply, "cloud-progress-version-ahead"};
    // A higher number is not enough to overwrite the cloud. Local version 7 against cloud 5
    // uploads only if the local record holds real progress; otherwise the cloud copy is applied.
    if (HasRealProgress(local.progress)) return {Upload, "local-progress-version-ahead"};
    return {Apply, "local-ahead-without-real-progress-cloud-safe"};
}

}  // namespace

// Checks run from the session to the local and then the cloud envelope, so with several problems
// the first one gives the reason. Validity comes before ownership and before `Compare`, which
// needs readable versions.
SaveDecision Reconcile(const SaveEnvelopeV2* local, const SaveEnvelopeV2* cloud, std::string_view sessionUserId) {
    const auto conflict = [&](const char* reason) { return SaveDecision::Conflict(reason, local, cloud); };
    if (Text::IsBlank(sessionUserId)) return conflict("session-user-id-missing");
    if (local && !IsValidEnvelope(*local)) return conflict("invalid-local-envelope");
    if (local && !IsOwnedBy(*local, sessionUserId)) return conflict("local-owner-mismatch");
    if (cloud && !IsValidEnvelope(*cloud)) return conflict("invalid-cloud-envelope");
    if (cloud && !IsOwnedBy(*cloud, sessionUserId)) return conflict("cloud-owner-mismatch");

    if (local && cloud) return Compare(*local, *cloud);
    // From here at most one copy exists. A local save without real progress is kept but not
    // uploaded, so a new installation does not create a cloud copy out of starting values.
    if (cloud) return {Apply, "local-missing-cloud-applied"};
    if (!local) return {NoOp, "both-missing"};
    if (HasRealProgress(local->progress)) return {Upload, "cloud-missing-real-local-upload"};
    return {Keep, "cloud-missing-baseline-local-kept"};
}

// One departure is enough. The two profile tests differ in their car count: `carsCollected` may
// reach 1 in the progress itself and 2 in its public profile before it counts.
bool HasRealProgress(const PlayerProgressV2& progress) {
    return HasSpentOrEarned(progress) || !HasOnlyStarterCars(progress) || HasProfileProgress(progress, 1) ||
           HasProfileProgress(progress.profileData, 2) || HasClaimedLevels(progress.claimedLevels) ||
           HasCustomizedCars(progress) || HasPlayed(progress) || HasRamadanProgress(progress) ||
           HasRentalProgress(progress) || !progress.extensionData.empty();
}

}  // namespace SaveReconcileEngine

namespace SaveReconcileCallerContract {

// An empty result means that no decision was made, and `notInvokedReason` then says why. It is
// cleared first, so a reused string cannot carry an old reason past a decision.
std::optional<SaveDecision> TryDecide(SaveReconcileCloudState cloudState, const SaveEnvelopeV2* localEnvelope,
                                      const SaveEnvelopeV2* cloudEnvelope, std::string_view sessionUserId,
                                      std::string& notInvokedReason) {
    notInvokedReason.clear();
    switch (cloudState) {
        case SaveReconcileCloudState::NotFound:
            // Passes null whatever `cloudEnvelope` holds, since the engine takes null to mean that
            // there is no cloud copy.
            return SaveReconcileEngine::Reconcile(localEnvelope, nullptr, sessionUserId);
        case SaveReconcileCloudState::LoadedValid:
            if (cloudEnvelope) return SaveReconcileEngine::Reconcile(localEnvelope, cloudEnvelope, sessionUserId);
            // A read reported as good but without an envelope must not reach the engine, which
            // would see an absent copy and could answer Upload.
            notInvokedReason = "loaded-cloud-envelope-missing";
            break;
        case SaveReconcileCloudState::CorruptJson: notInvokedReason = "corrupt-cloud-json"; break;
        case SaveReconcileCloudState::ReadFailed: notInvokedReason = "cloud-read-failed"; break;
    }
    return std::nullopt;
}

// Conflicts are told apart by their reason, so rewording a reason string in the engine can change
// the answer here.
bool IsBlockingConflict(const SaveDecision& decision) {
    return decision.action == SaveDecisionAction::Conflict &&
           !SaveConflictAutoResolver::IsDivergenceReason(decision.reason);
}

}  // namespace SaveReconcileCallerContract
