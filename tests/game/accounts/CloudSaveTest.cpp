/*
 * Checks how a player's progress is kept in step between device and cloud, from the bare decision
 * up to real uploads. The first tests hand envelopes to the reconcile engine and errors to the
 * transport, without a server. The UploadQueue tests run a coordinator against one scripted object
 * that plays transport, state and delay, so a list of statuses decides how an upload goes. The
 * CloudBridge tests join the store and the bridge to a test backend, where a read has to succeed
 * before uploads are let through.
 */
#include "engine/core/JsonNode.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/PlayerLocalDataGetter.h"
#include "game/accounts/cloud/NakamaSaveSyncTransport.h"
#include "game/accounts/cloud/SaveReconcileEngine.h"
#include "game/accounts/cloud/SaveSyncCoordinator.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "game/playerdata/envelope/SaveProgressMapper.h"
#include "support/EngineTest.h"
#include "support/TestBackend.h"

using namespace testing;
using Status = SaveSyncTransportStatus;

namespace {

// Goes through the mapper, so the envelope carries a content hash that fits its progress. The
// epoch is set afterwards with no new hash, and the cases below with epoch 1 still count as
// intact, so the hash must leave the epoch out.
SaveEnvelopeV2 Save(int coins, int64_t version, int64_t epoch = 0, const std::string& owner = "me") {
    ProgressRecord record;
    record.playerData.coins = coins;
    record.playerData.progressVersion = version;
    SaveEnvelopeV2 envelope = SaveProgressMapper::ToEnvelope(record, owner, "email", "install");
    envelope.authorityEpoch = epoch;
    return envelope;
}

TEST(SaveReconcile, PicksTheWinnerByEpochThenContentThenVersion) {
    using enum SaveDecisionAction;
    // The hash still belongs to 5 coins while the progress says 500, which is what makes this
    // envelope invalid.
    SaveEnvelopeV2 tampered = Save(5, 1);
    tampered.progress.coins = 500;
    // A name is not real progress, but it gives this baseline a hash of its own. Without it,
    // Save(0, 9) against Save(0, 0) would end at same-content-hash and miss the legacy rule.
    SaveEnvelopeV2 renamed = Save(0, 0);
    renamed.progress.playerName = "amal";
    SaveCanonicalizer::RefreshContentHash(renamed);
    // Earlier rules win over later ones: Save(5, 1, 1) beats Save(6, 9) because epoch 1 against 0
    // is settled before version 1 against 9. Cloud version 0 marks a legacy save, whose number
    // proves nothing. Real progress decides there, so Save(5, 9) against Save(6, 0) is a conflict
    // and not an upload.
    const std::tuple<std::optional<SaveEnvelopeV2>, std::optional<SaveEnvelopeV2>, SaveDecisionAction, std::string>
        cases[] = {
            {{}, {}, NoOp, "both-missing"},
            {{}, Save(5, 1), Apply, "local-missing-cloud-applied"},
            {Save(5, 1), {}, Upload, "cloud-missing-real-local-upload"},
            {Save(0, 1), {}, Keep, "cloud-missing-baseline-local-kept"},
            {tampered, Save(5, 1), Conflict, "invalid-local-envelope"},
            {Save(5, 1), tampered, Conflict, "invalid-cloud-envelope"},
            {Save(5, 1, 0, "other"), {}, Conflict, "local-owner-mismatch"},
            {{}, Save(5, 1, 0, "other"), Conflict, "cloud-owner-mismatch"},
            {Save(5, 1, 1), Save(6, 9), Upload, "local-authority-epoch-higher"},
            {Save(5, 9), Save(6, 1, 1), Apply, "cloud-authority-epoch-higher"},
            {Save(5, 1), Save(5, 9), NoOp, "same-content-hash"},
            {Save(5, 3), Save(6, 3), Conflict, "equal-progress-version-divergent"},
            {Save(5, 10), Save(6, 9), Upload, "local-progress-version-ahead"},
            {Save(0, 10), Save(6, 9), Apply, "local-ahead-without-real-progress-cloud-safe"},
            {Save(5, 0), Save(6, 1), Apply, "cloud-progress-version-ahead"},
            {Save(5, 9), Save(0, 0), Upload, "legacy-baseline-cloud-real-local"},
            {Save(0, 9), Save(6, 0), Apply, "legacy-baseline-local-real-cloud"},
            {Save(0, 9), renamed, Apply, "legacy-both-baseline-cloud-preferred"},
            {Save(5, 9), Save(6, 0), Conflict, "legacy-both-real-divergent"},
        };
    for (const auto& [local, cloud, action, reason] : cases) {
        const SaveDecision decision =
            SaveReconcileEngine::Reconcile(local ? &*local : nullptr, cloud ? &*cloud : nullptr, "me");
        // The two flags are expected only in a conflict, and then just for a side that exists.
        EXPECT_THAT(decision, FieldsAre(action, reason, action == Conflict && local, action == Conflict && cloud, _));
    }
}

TEST(SaveReconcile, TellsRealProgressFromAStartersRecord) {
    // Holds what must still count as not having played: 100 gold, 2 XP, a blank rims entry, a
    // decal colour and the default colours of 26 cars.
    PlayerProgressV2 starter = Save(0, 0).progress;
    starter.gold = 100;
    starter.XP = 2;
    starter.carsRims.cars.emplace_back();
    starter._CustomDecalData.cars.push_back({.colorHex = "ffffff"});
    for (int car = 0; car < 26; ++car) starter.carColors.emplace_back(ProgressRecord::DefaultCarColor(car));
    EXPECT_FALSE(SaveReconcileEngine::HasRealProgress(starter));

    const std::vector<void (*)(PlayerProgressV2&)> changes = {
        [](auto& progress) { progress.gold = 101; },
        [](auto& progress) { progress.currentLevel = -1; },
        [](auto& progress) { progress.unlockedCars.push_back(3); },
        [](auto& progress) { progress.carPlayCount[0] = 1; },
        [](auto& progress) { progress.carColors.emplace_back("161616"); },
        [](auto& progress) { progress.tuningData[2].tireConfig = 1; },
        [](auto& progress) { progress.carsRims.cars[0].selectedRimId = 4; },
        [](auto& progress) { progress.profileData.playerStats.carsCollected = 3; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        // A fresh copy for each change, so that one which goes unnoticed is not hidden by those
        // before it.
        PlayerProgressV2 progress = starter;
        changes[i](progress);
        EXPECT_TRUE(SaveReconcileEngine::HasRealProgress(progress)) << i;
    }
}

TEST(SaveTransport, SortsFailuresByWhetherAnotherTryCanHelp) {
    // The code alone does not settle it. A 400 becomes a version mismatch when its message speaks
    // of the version, but a 500 stays transient with the same words. Among the 4xx codes, 429 is
    // worth another try and 499 is not.
    const std::tuple<int, std::string, Status> cases[] = {
        {409, "Version check failed", Status::VersionMismatch},
        {400, "storage write rejected: version", Status::VersionMismatch},
        {400, "storage write rejected", Status::PermanentFailure},
        {500, "version check failed", Status::TransientFailure},
        {401, "", Status::Unauthorized},
        {403, "", Status::PermanentFailure},
        {429, "", Status::TransientFailure},
        {499, "", Status::PermanentFailure},
    };
    for (const auto& [http, message, status] : cases) {
        EXPECT_EQ(NakamaSaveSyncTransport::ToWriteFailure(backend::BackendError(http, {}, message)).Status, status)
            << http;
    }
}

/// Both sides of the upload queue. Writes answer from a script, and succeed once it has run out.
struct ScriptedSave : ISaveSyncTransport, ISaveSyncState, ISaveSyncRetryDelay {
    Task<SaveCloudReadResult> ReadAsync(std::string) override { co_return SaveCloudReadResult{Status::Success}; }
    Task<SaveCloudWriteResult> WriteAsync(SaveEnvelopeV2, std::string expected) override {
        writes.push_back(expected);
        co_await DelayAsync(0);
        if (script.empty()) co_return SaveCloudWriteResult{Status::Success, "v1"};
        const Status status = script.front();
        script.pop_front();
        co_return SaveCloudWriteResult{status};
    }
    Task<bool> RefreshSessionAsync() override { co_return refreshWorks; }

    bool UploadsLocked() const override { return locked; }
    std::string LoadedSlotOwnerUserId() const override { return "me"; }
    std::string CurrentSessionUserId() const override { return "me"; }
    // Hands out the same dirty snapshot at each call, so the queue finds something to upload.
    // throwOnce clears itself as it is read, which lets the next call succeed.
    bool TryGetUploadSnapshot(SaveEnvelopeV2& snapshot, std::string&) override {
        if (std::exchange(throwOnce, false)) throw std::runtime_error("out of order");
        snapshot = Save(1, 1);
        snapshot.dirty = true;
        return true;
    }
    bool TryAcknowledge(const SaveEnvelopeV2&, const std::string&, bool&, std::string&) override { return true; }
    bool TryMarkStillDirty(const SaveEnvelopeV2&, const std::string&, std::string&) override { return true; }
    void HandleOwnerMismatch(const std::string&) override {}
    SaveSyncReconcileResult ReconcileAfterVersionMismatch(const SaveEnvelopeV2&, const SaveCloudReadResult&) override {
        return {verdict};
    }

    // Records the wait and returns a task that is already resolved, so a minute of backoff costs
    // the test no time. The zero delay in WriteAsync stays out of the record.
    Task<> DelayAsync(double seconds) override {
        if (seconds > 0) waits.push_back(seconds);
        const TaskSource<> later;
        later.Resolve();
        return later.GetTask();
    }

    std::deque<Status> script;
    SaveSyncReconcileAction verdict = SaveSyncReconcileAction::RetryUpload;
    bool refreshWorks = false;
    bool locked = false;
    bool throwOnce = false;
    std::vector<std::string> writes;
    std::vector<double> waits;
};

class UploadQueue : public Test {
protected:
    // Replaces the script and forgets earlier writes but keeps the waits, so a test that uploads
    // twice sees the delays of both.
    SaveSyncOutcome Upload(std::deque<Status> script = {}) {
        save->script = std::move(script);
        save->writes.clear();
        return Finish(queue->EnqueueLatestAsync("test")).Outcome;
    }

    // Has to come before the queue, whose initialiser passes this one object in all three roles.
    std::shared_ptr<ScriptedSave> save = std::make_shared<ScriptedSave>();
    std::shared_ptr<SaveSyncCoordinator> queue = std::make_shared<SaveSyncCoordinator>(save, save, save, 7);
};

TEST_F(UploadQueue, RequestsDuringAWriteShareOneMore) {
    std::vector<Task<SaveSyncResult>> requests;
    // The first request starts a write; the other ten, made before it has finished, share the
    // second. The fake does not keep the version from the first write, so both expect "*".
    for (int i = 0; i < 11; ++i) requests.push_back(queue->EnqueueLatestAsync("test"));
    for (const auto& request : requests) EXPECT_EQ(Finish(request).Outcome, SaveSyncOutcome::Acknowledged);
    EXPECT_THAT(save->writes, ElementsAre("*", "*"));
}

TEST_F(UploadQueue, WaitsLongerAfterEachPassingFailureUntilASuccess) {
    EXPECT_EQ(Upload(std::deque(6, Status::TransientFailure)), SaveSyncOutcome::Acknowledged);
    Upload({Status::TransientFailure});
    // Allows a fifth either way around 2, 5, 15 and 30 seconds, while the longest wait may fall
    // short of 60 but not pass it. Six waits belong to the first upload. The seventh is near 2
    // again because the success in between starts the steps afresh.
    const auto longest = AllOf(Ge(48), Le(60));
    EXPECT_THAT(save->waits, ElementsAre(DoubleNear(2, 0.4), DoubleNear(5, 1), DoubleNear(15, 3), DoubleNear(30, 6),
                                         longest, longest, DoubleNear(2, 0.4)));
}

TEST_F(UploadQueue, GivesUpWhenRetryingCannotHelp) {
    // The verdict asks for a retry each time, so the queue's own limit has to stop it, after four
    // writes and with five statuses unused.
    EXPECT_EQ(Upload(std::deque(9, Status::VersionMismatch)), SaveSyncOutcome::Failed);
    EXPECT_THAT(save->writes, SizeIs(4));
    EXPECT_EQ(Upload({Status::PermanentFailure}), SaveSyncOutcome::Failed);
    EXPECT_EQ(Upload({Status::Unauthorized}), SaveSyncOutcome::AuthRequired);
    save->refreshWorks = true;
    EXPECT_EQ(Upload({Status::Unauthorized}), SaveSyncOutcome::Acknowledged);

    // An exception from the snapshot ends as a failed upload and a logged error. The upload after
    // it shows that the queue is not left stuck.
    LogWatcher::ExpectError("out of order");
    save->throwOnce = true;
    EXPECT_EQ(Upload(), SaveSyncOutcome::Failed);
    EXPECT_EQ(Upload(), SaveSyncOutcome::Acknowledged);
}

TEST_F(UploadQueue, AConflictLocksOutTheRequestsBehindIt) {
    save->verdict = SaveSyncReconcileAction::Conflict;
    // Set by hand and not through Upload(), since both requests must be queued before either is
    // finished.
    save->script = {Status::VersionMismatch};
    const std::array requests{queue->EnqueueLatestAsync("first"), queue->EnqueueLatestAsync("second")};
    for (const auto& request : requests) EXPECT_EQ(Finish(request).Outcome, SaveSyncOutcome::Locked);
    EXPECT_THAT(save->writes, SizeIs(1));
    save->locked = true;
    EXPECT_EQ(Upload(), SaveSyncOutcome::Locked);
    EXPECT_THAT(save->writes, IsEmpty());
}

class CloudBridge : public EngineTest {
protected:
    CloudBridge() {
        NakamaSessionHolder::ConfigureClient(client);
        store.PrepareForAuthenticatedAccountSwitch();
        NakamaSessionHolder::SetSession(session);
        store.SelectAuthenticatedSaveSlot(session->userId, false, "a@b.co", false);
    }

    void Put(const char* collection, const char* key, std::string value) {
        Finish(client->WriteObject(session, {collection, key, std::move(value)}));
    }
    void PutSave(std::string value) { Put(SaveEnvelopeV2::CollectionName, SaveEnvelopeV2::KeyName, std::move(value)); }

    backend::StoredObject Stored(const char* collection = SaveEnvelopeV2::CollectionName,
                                 const char* key = SaveEnvelopeV2::KeyName) {
        // Gives writes that Earn() does not wait for, such as the public profile, time to reach
        // the server.
        RunFor(0.2);
        return Finish(client->ReadObject(session, {collection, key, session->userId})).value();
    }

    CloudReadResult Read() { return Finish(bridge.GetPlayerPrivateDataAsync()); }

    SaveSyncOutcome Earn(int coins) {
        store.inGameData->playerData.coins += coins;
        store.SaveData();
        return Finish(bridge.RequestV2CloudUploadAsync("test")).Outcome;
    }

    TestBackend server;
    std::shared_ptr<backend::Client> client = BackendClientFor(server.Port());
    backend::SessionPtr session = Finish(client->SignInWithDevice("device", backend::IfUnknown::Create));
    DataHandler& store = scene::NewObject("Store").Add<DataHandler>();
    PlayerLocalDataGetter& bridge = scene::NewObject("Bridge").Add<PlayerLocalDataGetter>();
};

TEST_F(CloudBridge, UploadsOnlyAfterAReadAndThenPublishesTheProfile) {
    // No cloud copy has been read yet, so the upload is held back. The 5 coins stay on the device
    // and are part of the 10 found in the cloud below.
    EXPECT_EQ(Earn(5), SaveSyncOutcome::Locked);
    EXPECT_EQ(Read(), CloudReadResult::Loaded);
    // Too large for an int: the public profile has to show 2147483647, the largest one.
    store.inGameData->playerData.XP = 3e10f;
    EXPECT_EQ(Earn(5), SaveSyncOutcome::Acknowledged);
    EXPECT_EQ(Earn(0), SaveSyncOutcome::AlreadyClean);

    const SaveEnvelopeV2 cloud = SaveCanonicalizer::DeserializeEnvelope(Stored().value);
    EXPECT_EQ(cloud.progress.coins, 10);
    EXPECT_FALSE(cloud.dirty);
    EXPECT_EQ(cloud.baseCloudStorageVersion + cloud.lastCloudAckContentHash, "");
    EXPECT_EQ(Stored().read, backend::Permission::Owner);
    const backend::StoredObject profile = Stored("PublicData", "ProfileData");
    EXPECT_EQ(profile.read, backend::Permission::Public);
    EXPECT_EQ(JsonNode::Parse(profile.value)["XP"].Int(), 2147483647);
}

TEST_F(CloudBridge, AWriteThatLostTheRaceIsReconciled) {
    Read();
    Earn(5);
    // Written past the bridge, so the next upload fails its version check. Version 50 is ahead of
    // the local one, so the 700 coins are adopted and the coin just earned is dropped.
    PutSave(SaveCanonicalizer::SerializeEnvelope(Save(700, 50, 0, session->userId)));
    EXPECT_EQ(Earn(1), SaveSyncOutcome::Reconciled);
    EXPECT_EQ(store.inGameData->playerData.coins, 700);

    // Now the local save is ahead, having taken over version 50 against 2 here. The upload is
    // repeated over this copy, and 700 + 1 coins reach the cloud.
    PutSave(SaveCanonicalizer::SerializeEnvelope(Save(9, 2, 0, session->userId)));
    EXPECT_EQ(Earn(1), SaveSyncOutcome::Acknowledged);
    EXPECT_EQ(SaveCanonicalizer::DeserializeEnvelope(Stored().value).progress.coins, 701);
}

TEST_F(CloudBridge, ADamagedCloudCopyIsNeitherAdoptedNorOverwritten) {
    LogWatcher::AllowError("[SaveIntegrity]");
    SaveEnvelopeV2 tampered = Save(1, 50, 0, session->userId);
    tampered.progress.coins = 1'000'000;
    Read();
    Earn(5);
    for (const std::string& damaged : {std::string("{"), SaveCanonicalizer::SerializeEnvelope(tampered)}) {
        PutSave(damaged);
        Earn(1);
        EXPECT_EQ(Read(), CloudReadResult::Failed);
        EXPECT_EQ(Earn(1), SaveSyncOutcome::Locked);
        EXPECT_EQ(Stored().value, damaged);
    }
    // 5 coins at first, then 1 + 1 in each of the two rounds: earning goes on while uploads are
    // locked.
    EXPECT_EQ(store.inGameData->playerData.coins, 9);
}

TEST_F(CloudBridge, AnEarlyVersionsCloudSaveMigratesWithItsPlate) {
    LogWatcher::ExpectError("corrupt-cloud-json");
    Put("PrivateData", "UserData", R"({"progressVersion":-1})");
    EXPECT_EQ(Read(), CloudReadResult::Failed);

    // The old form has one current plate, which belongs to the selected car, so plate 7 has to end
    // up at car 4.
    Put("PrivateData", "UserData",
        R"({"coins":900,"XP":3e10,"unlockedCars":[0,4],"selectedCarId":4,"plates":[7],"currentPlate":7,"isEmptyPlate":false})");
    EXPECT_EQ(Read(), CloudReadResult::Loaded);
    // No upload was asked for, so the read itself must have stored the migrated save under the new
    // key.
    const PlayerProgressV2 cloud = SaveCanonicalizer::DeserializeEnvelope(Stored().value).progress;
    EXPECT_EQ(std::tuple(cloud.coins, cloud.currentCar, cloud.profileData.XP), std::tuple(900, 4, 2147483647));
    EXPECT_THAT(cloud.carsPlates.cars, Contains(FieldsAre(4, 7, false, _)));
    EXPECT_EQ(store.inGameData->playerData.coins, 900);
}

}  // namespace
