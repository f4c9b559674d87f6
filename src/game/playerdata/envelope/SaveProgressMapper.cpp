/*
 * Builds an envelope from the record in memory and a record from an envelope. On the way out the
 * progress is copied and normalized, the history of the previous envelope is added, the members
 * that belong to this write are set, and the hash comes last because it covers the normalized
 * progress. On the way back the version is checked first, and the progress then passes through its
 * canonical text before it is spread over the record.
 */
#include "game/playerdata/envelope/SaveProgressMapper.h"

#include <set>
#include <utility>

#include "engine/core/Guid.h"
#include "game/playerdata/envelope/AccountKind.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "game/playerdata/json/RecordJson.h"

namespace SaveProgressMapper {
namespace {

PlayerProgressV2 ToProgress(const ProgressRecord& data) {
    PlayerProgressV2 progress;
    // Each cast limits the assignment to one base, so the members outside the two bases are copied
    // by hand below.
    static_cast<PlayerProgress&>(progress) = data.playerData;
    static_cast<RamadanProgress&>(progress) = data;
    progress.currentCar = data.CurrentCar;
    progress.profileData = data.profileData;
    return progress;
}

// Leaves out the owner, the account kind, the last writer, the version and the content hash, which
// belong to the new write. A new bookkeeping member that must survive a save has to be added here.
void CarryOver(const SaveEnvelopeV2& previous, SaveEnvelopeV2& envelope) {
    envelope.createdInstallId = previous.createdInstallId;
    envelope.lineageId = previous.lineageId;
    envelope.authorityEpoch = previous.authorityEpoch;
    envelope.appliedMutationIds = previous.appliedMutationIds;
    envelope.baseCloudStorageVersion = previous.baseCloudStorageVersion;
    envelope.baseCloudContentHash = previous.baseCloudContentHash;
    envelope.lastCloudAckProgressVersion = previous.lastCloudAckProgressVersion;
    envelope.lastCloudAckContentHash = previous.lastCloudAckContentHash;
    envelope.dirty = previous.dirty;
    // The record has no place for what a newer version wrote, so it survives only this way.
    envelope.extensionData = previous.extensionData;
    envelope.progress.extensionData = previous.progress.extensionData;
}

}  // namespace

SaveEnvelopeV2 ToEnvelope(const ProgressRecord& data, const std::string& ownerUserId, const std::string& accountKind,
                          const std::string& installId, const SaveEnvelopeV2* previous) {
    SaveEnvelopeV2 envelope = ToUnhashedEnvelope(data, ownerUserId, accountKind, installId, previous);
    SaveCanonicalizer::RefreshContentHash(envelope);
    return envelope;
}

SaveEnvelopeV2 ToUnhashedEnvelope(const ProgressRecord& data, const std::string& ownerUserId,
                                  const std::string& accountKind, const std::string& installId,
                                  const SaveEnvelopeV2* previous) {
    if (ownerUserId.empty()) throw std::invalid_argument("Owner user ID is required.");
    SaveEnvelopeV2 envelope;
    envelope.progress = ToProgress(data);
    Normalize(envelope.progress, ownerUserId);
    // Has to follow the assignment of the progress, which would otherwise replace the carried
    // extensionData.
    if (previous) CarryOver(*previous, envelope);

    envelope.ownerUserId = ownerUserId;
    envelope.accountKind = accountKind.empty() ? AccountKind::kUnknown : accountKind;
    envelope.lastWriterInstallId = installId;
    // This and the lineage are filled only when nothing was carried over, so later saves keep the
    // first values.
    if (envelope.createdInstallId.empty()) envelope.createdInstallId = installId;
    if (envelope.lineageId.empty()) envelope.lineageId = Guid::New().ToHex();
    // A negative version is written as 0, since the stored text is an unsigned decimal.
    envelope.progressVersion = std::to_string(std::max<int64_t>(data.playerData.progressVersion, 0));
    return envelope;
}

ProgressRecord ToData(const SaveEnvelopeV2& envelope, const std::string& localEmail) {
    if (!envelope.HasProgress()) throw std::invalid_argument("The envelope has no progress.");
    const std::optional<uint64_t> version = envelope.ProgressVersionNumber();
    // The text may hold any uint64_t, but the record has an int64_t: 9223372036854775807 passes
    // and one more is refused.
    if (!version || !std::in_range<int64_t>(*version)) {
        throw InvalidDataError("V2 progressVersion cannot be represented by the legacy runtime model.");
    }
    auto progress = RecordJson::Read<PlayerProgressV2>(SaveCanonicalizer::SerializeProgress(envelope.progress));

    ProgressRecord data;
    data.email = localEmail;
    data.isGuest = envelope.accountKind == AccountKind::kGuest;
    // Only the provisional kind counts as signed out; an unknown kind gives a record that is
    // logged in and no guest.
    data.loggedIn = envelope.accountKind != AccountKind::kProvisional;
    data.CurrentCar = progress.currentCar;
    data.profileData = progress.profileData;
    static_cast<RamadanProgress&>(data) = progress;
    // The other reads of `progress` come before this move, which may leave its containers empty.
    static_cast<PlayerProgress&>(data.playerData) = std::move(progress);
    data.playerData.progressVersion = static_cast<int64_t>(*version);
    return data;
}

void Normalize(PlayerProgressV2& progress, const std::string& ownerUserId) {
    progress.playerID = ownerUserId;
    progress.profileData.playerID = ownerUserId;
    // Added without a search, because the sets lose their repeats below: cars 1, 3 with current
    // car 3 become 1, 3, 3 and then 1, 3 again.
    progress.unlockedCars.push_back(progress.currentCar);
    // A negative selection stays as it is. Any other must equal the current car, or SaveValidator
    // reports it.
    if (progress.selectedCarId >= 0) progress.selectedCarId = progress.currentCar;

    for (std::vector<int>* set :
         {&progress.topMedals, &progress.unlockedCars, &progress.plates, &progress.claimedLevels,
          &progress.ramadanClaimedDays, &progress.profileData.topMedals}) {
        *set = NormalizeSet(*set);
    }
    for (CarPlateData& car : progress.carsPlates.cars) car.ownedPlates = NormalizeSet(car.ownedPlates);
}

std::vector<int> NormalizeSet(const std::vector<int>& values) {
    std::vector<int> distinct;
    std::set<int> seen;
    for (int value : values) {
        // The insert succeeds only for a value not seen yet, so 4, 2, 4, 1 gives 4, 2, 1.
        if (seen.insert(value).second) distinct.push_back(value);
    }
    return distinct;
}

}  // namespace SaveProgressMapper
