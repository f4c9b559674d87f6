/*
 * Runs the player's data store through saving, account switches, cloud uploads and storage faults,
 * with time advanced frame by frame. The fixture launches a store and counts its upload requests
 * without ever acknowledging one. SignIn shows the order an account switch needs: prepare the old
 * slot, hold the new session, then select the new slot. Tests change progress through SavedData,
 * which works on the live store, and read the result back after a reload, a relaunch or a new
 * sign-in.
 */
#include "engine/core/Clock.h"
#include "engine/platform/Files.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/playerdata/conflicts/SaveDecision.h"
#include "game/playerdata/slots/InstallIdentity.h"
#include "support/EngineTest.h"
#include "support/FaultyFileSystem.h"
#include "support/SampleSaves.h"

namespace {

using SavedData::Stat;
using testing::ElementsAre;
using testing::Field;
using testing::Pair;

class DataStore : public EngineTest {
protected:
    DataStore() {
        frameTime = 0.1;
        Launch();
    }

    void Launch() {
        store = scene::NewObject("DataHandler").Add<DataHandler>();
        store->OnCloudUploadRequested.Add([this](const std::string&) { ++uploads; });
    }

    // The old store goes with the restart, so the new one needs its own upload listener. The
    // upload count is not reset.
    void Relaunch() {
        Restart();
        Launch();
    }

    // Changes only the session and leaves the active slot as it was. Used alone, it produces the
    // mismatch that ARecordIsNeverSavedUnderAnotherAccount needs.
    static void HoldSession(const std::string& user) {
        NakamaSessionHolder::SetSession(std::make_shared<backend::Session>(backend::Session{.userId = user}));
    }

    void SignIn(const std::string& user) {
        // Preparing comes before the new session is held, because a record cannot be saved once
        // the session belongs to somebody else.
        ASSERT_TRUE(store->PrepareForAuthenticatedAccountSwitch());
        HoldSession(user);
        ASSERT_TRUE(store->SelectAuthenticatedSaveSlot(user, false, "", false));
    }

    Ref<DataHandler> store;
    int uploads = 0;
};

TEST_F(DataStore, ProgressIsSavedByTheTimerAndOnQuit) {
    SavedData::AddCoins(5);
    // One second past the autosave interval puts the 5 coins on disk. The 100 added afterwards
    // exist only in memory, so the reload drops them.
    RunFor(store->saveDuration + 1);
    SavedData::AddCoins(100);
    store->TryToLoadData("");
    EXPECT_EQ(SavedData::Get(Stat::Coins), 5);

    SavedData::AddGold(3);
    // A second store in the scene must not take the place of the first, whose unsaved gold has to
    // reach the disk on quitting.
    scene::NewObject("a later scene's copy").Add<DataHandler>();
    Relaunch();
    EXPECT_EQ(SavedData::Get(Stat::Gold), 3);
}

TEST_F(DataStore, SignedOutProgressStaysOutOfAccountsAndEndsWithASignOut) {
    SavedData::AddCoins(5);
    SignIn("ann");
    EXPECT_EQ(SavedData::Get(Stat::Coins), 0);
    SavedData::AddCoins(9);
    // Ann's 9 coins are saved here, while her session is still held. Only then may the session be
    // detached and the signed-out slot be emptied.
    ASSERT_TRUE(store->PrepareForAuthenticatedAccountSwitch());
    NakamaSessionHolder::DetachSession();
    ASSERT_TRUE(store->ResetProvisionalSaveSlot());
    EXPECT_EQ(SavedData::Get(Stat::Coins), 0);
    SignIn("ann");
    EXPECT_EQ(SavedData::Get(Stat::Coins), 9);
}

TEST_F(DataStore, UploadsWaitForTheSyncAndTrailEachChange) {
    SignIn("ann");
    SavedData::AddCoins(1);
    ASSERT_TRUE(store->CommitProgressMutation("car-purchase", true));
    // Even an upload asked for at once is held back until the cloud sync has finished; it then
    // goes out on the next frame.
    RunFor(9);
    EXPECT_EQ(uploads, 0);
    store->FinishCloudSync();
    Step();
    EXPECT_EQ(uploads, 1);

    SavedData::AddCoins(1);
    store->SaveData(true);
    // The trailing upload falls due between 7 and 8.5 s after the change. Had the second save
    // restarted the wait, nothing would have gone out by 8.5 s.
    RunFor(7);
    store->SaveData(true);
    EXPECT_EQ(uploads, 1);
    RunFor(1.5);
    EXPECT_EQ(uploads, 2) << "a save without a change does not put the upload off";

    SavedData::AddCoins(1);
    store->CommitProgressMutation("car-purchase", true);
    // After 55 s only the immediate upload has been counted. The repeat for want of an
    // acknowledgement comes before 90 s, the sum of both runs.
    RunFor(55);
    EXPECT_EQ(uploads, 3) << "an immediate upload cancels the trailing one";
    RunFor(35);
    EXPECT_EQ(uploads, 4) << "an upload that was never acknowledged is repeated";
}

TEST_F(DataStore, ATrailingUploadGoesOnTheFrameItIsDueHoweverLongTheGameRan) {
    store->saveDuration = 1e6f;             // no autosave's upload comes between
    store->trailingCloudFlushDelay = 7.3f;  // s, which a float holds only roughly
    SignIn("ann");
    store->FinishCloudSync();
    Step();
    // 7.3 s in frames of 0.1 s makes 73 frames. The quotient is rounded because neither number is
    // held exactly.
    const int dueAfter = static_cast<int>(std::lround(store->trailingCloudFlushDelay / frameTime));
    // The larger the clock value, the coarser a double's steps, and the fractions shift the
    // frames' phase. A due time compared without care for this would slip by a frame at some of
    // these offsets.
    for (const double ranBefore : {0., 0.37, 4'321.987, 3. * 86'400. + 0.1, 1'000'003.3}) {
        Clock::Advance(ranBefore);
        Step();
        const int before = uploads;
        SavedData::AddCoins(1);
        ASSERT_TRUE(store->CommitProgressMutation("purchase", false));
        int frames = 0;
        // The bound ends the loop at 74 frames when no upload comes, so a missing upload fails the
        // check instead of hanging the test.
        while (uploads == before && frames <= dueAfter) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, dueAfter) << "after " << ranBefore << " s";
    }
}

TEST_F(DataStore, ARecordIsNeverSavedUnderAnotherAccount) {
    LogWatcher::ExpectError("OWNER-MISMATCH blocked: current session userId does not match");
    LogWatcher::ExpectError("Local Save FAILED");
    SignIn("ann");
    store->FinishCloudSync();
    // This reference points into Ann's record and is written through after the switch to Bob, so
    // the store must keep the old record's memory alive.
    CarPlateData& plate = SavedData::PlayerData().carsPlates.GetCar(2);
    SavedData::AddCoins(500);
    HoldSession("bob");

    // The save notices that the session no longer matches the record. It refuses, and the store
    // moves on to an empty slot for Bob with its cloud sync still to be done.
    EXPECT_FALSE(store->SaveData(true));
    plate.currentPlate = 4;  // Still memory of the old record.
    EXPECT_EQ(store->V2ActiveSlotOwnerUserId(), "bob");
    EXPECT_FALSE(store->HasLocalProgress());
    EXPECT_FALSE(store->CloudSyncCompleted());

    LogWatcher::ExpectError("cloud reconcile owner does not match");
    const SaveEnvelopeV2 foreign = SampleSaves::CloudCopy("ann", 500);
    bool upload = false;
    // Even a decision to apply the cloud copy does not get past the check of its owner.
    EXPECT_FALSE(store->TryApplyV2ReconcileDecision({SaveDecisionAction::Apply, ""}, &foreign, "v1", upload));
    EXPECT_FALSE(store->HasLocalProgress());
}

TEST_F(DataStore, AFailedSaveIsNeverLoggedAsASuccess) {
    LogWatcher::ExpectError("No space left on device");
    LogWatcher::ExpectError("Local Save FAILED");
    const FaultyFileSystem disk(DataFolder(), Fault::FullDisk, 1);
    store->SaveProfileData(store->inGameData->profileData);
    store->SaveLocalData(store->inGameData->playerData);
    EXPECT_FALSE(store->CommitProgressMutation("reward"));
    EXPECT_FALSE(store->PrepareForAuthenticatedAccountSwitch());
    // Return values would not reveal a path that fails and still reports success, so the log is
    // searched too.
    for (const char* success : {"Profile Saved.", "applied successfully", "mutation committed"}) {
        EXPECT_EQ(LogWatcher::Count(success), 0);
    }
}

TEST_F(DataStore, AnUnreadableInstallIdentityBlocksSavingAndIsLeftAlone) {
    LogWatcher::ExpectError("V2 local storage is blocked: Install identity is unreadable");
    LogWatcher::ExpectError("V2 storage is unavailable.");
    LogWatcher::ExpectError("Local Save FAILED");
    const files::Path file = InstallIdentity::ProtectedStorageDirectory() / "install-identity.json";
    files::WriteAtomically(file, R"({"installId":"not a GUID"})");
    Relaunch();
    SavedData::AddCoins(1);
    EXPECT_FALSE(store->SaveData(true));
    EXPECT_FALSE(store->SelectAuthenticatedSaveSlot("ann", true, "", true));
    // Reading the file back shows that no new identity was written over the unreadable one.
    EXPECT_EQ(files::Read(file), R"({"installId":"not a GUID"})");
}

TEST_F(DataStore, KeepsTheThreeNewestAchievements) {
    // The repeated "a" is ignored rather than moved to the front: c and d then push out the oldest
    // entry, a, and leave d, c, b.
    for (const char* text : {"a", "b", "a", "c", "d"}) store->AddRecentAchievement(text, "");
    const auto is = [](const char* text) { return Field(&RecentAchievement::descriptionEN, text); };
    EXPECT_THAT(SavedData::PlayerData().recentAchievements, ElementsAre(is("d"), is("c"), is("b")));
}

TEST_F(DataStore, CurrenciesClampSaturateAndAnnounceRealChanges) {
    std::vector<std::pair<int, int>> changes;
    SavedData::OnStatChanged.Add(*store, [&](Stat, int old, int now) { changes.emplace_back(old, now); });
    // Only two of these calls change the balance. Spending 31 of 30 fails, spending -5 succeeds
    // without effect, -50 stops at zero, and setting -1 at zero is no change, so it is not
    // announced.
    SavedData::AddCoins(30);
    EXPECT_FALSE(SavedData::TrySpend(Stat::Coins, 31));
    EXPECT_TRUE(SavedData::TrySpend(Stat::Coins, -5));
    SavedData::AddCoins(-50);
    SavedData::Set(Stat::Coins, -1);
    EXPECT_THAT(changes, ElementsAre(Pair(0, 30), Pair(30, 0)));

    SavedData::AddXP(7);
    SavedData::AddXP(INT_MAX);
    EXPECT_EQ(SavedData::Get(Stat::XP), INT_MAX);
    SavedData::PlayerData().XP = 1e30f;
    EXPECT_EQ(SavedData::Get(Stat::XP), INT_MAX);

    store->GetObject().Destroy();
    // Once the store is gone, adding nothing is still harmless, but reading a value throws.
    EXPECT_NO_THROW(SavedData::AddCoins(0));
    EXPECT_THROW(SavedData::Get(Stat::Coins), std::logic_error);
}

}  // namespace
