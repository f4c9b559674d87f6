/*
 * Reconciles the local save with the account's cloud copy. The current object is read first, and
 * the older one only when the current one does not exist. A copy that is found gets parsed,
 * validated and passed as an envelope to the decision engine, and the player data store applies
 * the decision. Both routes meet in CompleteV2Reconcile. A default-built completion means Failed
 * without an upload, which is what the early exits return. The signed-in user is compared again
 * once a read has answered, because a sign-out can happen during the wait.
 */
#include "game/accounts/cloud/CloudRead.h"

#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/cloud/ISaveSyncTransport.h"
#include "game/accounts/cloud/PublicProfile.h"
#include "game/accounts/cloud/SaveReconcileEngine.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/envelope/AccountKind.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "game/playerdata/envelope/SaveProgressMapper.h"
#include "game/playerdata/envelope/SaveValidator.h"
#include "game/playerdata/legacy/SaveSystem.h"
#include "net/backend/Client.h"

namespace CloudRead {
namespace {

using CloudState = SaveReconcileCloudState;
using Completion = V2CloudReconcileCompletion;

constexpr char kLegacyCollection[] = "PrivateData";
constexpr char kLegacyKey[] = "UserData";
// Serves a converted save as both install id and lineage id, so the result is the same on
// whichever device the conversion runs.
constexpr char kLegacyInstallId[] = "legacy-cloud";

// Adds what the legacy route needs to know: whether the cloud copy became the local progress.
// Returned as a plain Completion, it loses that flag.
struct Settlement : Completion {
    bool adoptedCloud = false;
};

std::string_view NameOf(SaveDecisionAction action) {
    // Indexed by the enum's value, so the order must follow SaveDecisionAction. A value past the
    // last name makes at() throw.
    constexpr std::array kNames = {"Apply", "Keep", "Upload", "Conflict", "NoOp"};
    return kNames.at(static_cast<size_t>(action));
}

/// Logs why the cloud copy is unusable.
Completion Reject(std::string_view problem, std::string_view detail = {}) {
    Log::Error("[SaveIntegrity] {}{}", problem, detail);
    return {};
}

// The cloud pointer is null unless the state is LoadedValid. The storage version is empty when the
// copy did not come from the current object.
Settlement CompleteV2Reconcile(CloudState cloudState, const SaveEnvelopeV2* cloud, const std::string& storageVersion,
                               const std::string& sessionUserId) {
    DataHandler& store = *DataHandler::Instance();
    SaveEnvelopeV2 local;
    if (!store.TryGetV2ReconcileEnvelope(local)) return {};
    std::string refusal;
    const auto decision = SaveReconcileCallerContract::TryDecide(cloudState, &local, cloud, sessionUserId, refusal);
    if (!decision) return {Reject("Reconcile engine not invoked: ", refusal)};
    bool uploadLocal = false;
    // Must run before the outcome is worked out, because this call fills uploadLocal. A refusal by
    // the store counts as a failed read.
    if (!store.TryApplyV2ReconcileDecision(*decision, cloud, storageVersion, uploadLocal)) return {};

    Log::Info("[SaveIntegrity] Reconcile decision: {} / {}", NameOf(decision->action), decision->reason);
    if (SaveReconcileCallerContract::IsBlockingConflict(*decision)) return {{CloudReadResult::Conflict}};
    // A conflict that gets this far has been settled, and uploadLocal tells who won. Conflict with
    // uploadLocal false gives Loaded, no upload and adoptedCloud true; with uploadLocal true it
    // gives Loaded, an upload and adoptedCloud false.
    const bool cloudWonConflict = decision->action == SaveDecisionAction::Conflict && !uploadLocal;
    return {{CloudReadResult::Loaded, uploadLocal}, decision->action == SaveDecisionAction::Apply || cloudWonConflict};
}

Completion CompleteV2CloudRead(const SaveCloudReadResult& read, const std::string& sessionUserId) {
    // Compared before parsing, so that another account's progress never reaches the decision
    // engine.
    if (read.OwnerUserId != sessionUserId) return Reject("V2 storage owner mismatch.");
    SaveEnvelopeV2 cloud;
    try {
        cloud = SaveCanonicalizer::DeserializeEnvelope(read.Value);
    } catch (const std::exception& error) {
        return Reject("V2 cloud JSON is invalid: ", error.what());
    }
    // Text that parses can still break the envelope's rules, and LoadedValid promises the engine
    // that it does not.
    const SaveValidationResult validation = SaveValidator::Validate(cloud);
    if (!validation.IsValid()) return Reject("V2 cloud envelope is invalid: ", validation.ToString());
    return CompleteV2Reconcile(CloudState::LoadedValid, &cloud, read.StorageVersion, sessionUserId);
}

// The handler covers the whole body, so empty text and a parse error both come out as no value.
std::optional<PlayerData> SafeDeserializePlayerData(std::string_view json) try {
    if (json.empty()) return std::nullopt;
    return SaveSystem::ParsePlayerData(json);
} catch (const std::exception& error) {
    Log::Error("[PlayerLocalDataGetter] PlayerData JSON deserialize failed: {}", error.what());
    return std::nullopt;
}

Settlement CompleteV2LegacyCloudRead(std::string_view cloudJson, const std::string& sessionUserId) {
    const auto record = SafeDeserializePlayerData(cloudJson);
    // An unreadable old save is put to the engine as CorruptJson, not rejected here. A negative
    // version counts as unreadable: -1 takes this branch, 0 goes on to the conversion.
    if (!record || record->progressVersion < 0)
        return CompleteV2Reconcile(CloudState::CorruptJson, nullptr, "", sessionUserId);
    SaveEnvelopeV2 cloud;
    try {
        // The guest flag comes from the active local record, not from the old cloud save.
        cloud = BuildLegacyCloudEnvelope(*record, sessionUserId, DataHandler::Instance()->inGameData->isGuest);
    } catch (const std::exception& error) {
        return {Reject("Legacy cloud conversion failed: ", error.what())};
    }
    const SaveValidationResult validation = SaveValidator::Validate(cloud);
    if (!validation.IsValid()) return {Reject("Legacy cloud validation failed: ", validation.ToString())};
    // The old object's storage version means nothing to the new one.
    return CompleteV2Reconcile(CloudState::LoadedValid, &cloud, "", sessionUserId);
}

Task<Completion> ReadLegacyCloudForV2MigrationAsync(std::string sessionUserId) {
    try {
        const auto object = co_await NakamaSessionHolder::NakamaClient()->ReadObject(
            NakamaSessionHolder::Session(), {kLegacyCollection, kLegacyKey, sessionUserId});
        if (NakamaSessionHolder::UserId() != sessionUserId) co_return Completion{};
        // With neither object in the cloud, the engine's own answer on uploading stands and no
        // migration is marked.
        if (!object) co_return CompleteV2Reconcile(CloudState::NotFound, nullptr, "", sessionUserId);
        if (object->userId != sessionUserId) co_return Completion{};

        const Settlement settlement = CompleteV2LegacyCloudRead(object->value, sessionUserId);
        if (settlement.Outcome != CloudReadResult::Loaded) co_return settlement;
        // A false answer is logged and the migration goes on, whereas an exception ends it as
        // Failed.
        if (settlement.adoptedCloud && !co_await PublicProfile::AdoptAsync()) {
            Log::Warning("Profile data not found. Continuing...");
        }
        // Asks for an upload whichever side won, so that the account gets a current object. A Keep
        // that needed no upload still leaves here with UploadLocal true.
        if (DataHandler::Instance()->TryMarkV2MigrationPending()) co_return Completion{CloudReadResult::Loaded, true};
    } catch (const std::exception& error) {
        Log::Warning("[SaveIntegrity] Legacy migration read failed: {}", error.what());
    }
    co_return Completion{};
}

}  // namespace

Task<Completion> ReconcileAsync(ISaveSyncTransport& transport, std::string sessionUserId) {
    const SaveCloudReadResult read = co_await transport.ReadWithRefreshAsync(sessionUserId);
    // NotFound is an answer, while other failures leave open whether a current copy exists. Going
    // on to the older object after those could bring back outdated progress.
    if (read.Status != SaveSyncTransportStatus::Success && read.Status != SaveSyncTransportStatus::NotFound) {
        Log::Warning("[SaveIntegrity] V2 cloud read failed: {}", read.Error);
        co_return Completion{};
    }
    if (NakamaSessionHolder::UserId() != sessionUserId) co_return Completion{};
    if (read.Status == SaveSyncTransportStatus::Success) co_return CompleteV2CloudRead(read, sessionUserId);
    co_return co_await ReadLegacyCloudForV2MigrationAsync(sessionUserId);
}

SaveEnvelopeV2 BuildLegacyCloudEnvelope(PlayerData legacyCloud, const std::string& sessionUserId, bool isGuest) {
    const int selected = legacyCloud.selectedCarId;
    ProgressRecord data;
    data.isGuest = isGuest;
    data.loggedIn = true;
    // A selected car that is not unlocked falls back to 0. With cars 0 and 3 unlocked, 3 stays 3,
    // while 5 and -1 become 0.
    data.CurrentCar = selected >= 0 && std::ranges::count(legacyCloud.unlockedCars, selected) > 0 ? selected : 0;
    // Has to come before the next line, which moves the old save away.
    data.profileData = PublicProfile::From(legacyCloud, sessionUserId);
    data.playerData = std::move(legacyCloud);

    SaveEnvelopeV2 envelope =
        SaveProgressMapper::ToEnvelope(data, sessionUserId, AccountKind::Of(isGuest), kLegacyInstallId);
    envelope.lineageId = kLegacyInstallId;
    return envelope;
}

}  // namespace CloudRead
