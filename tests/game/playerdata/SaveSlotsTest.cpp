/*
 * Runs the save slots of a simulated device against real files in a temporary folder, where a new
 * SaveSlotRuntime over the same folder stands for the next run of the game. The single tests start
 * from Ann, signed in with two saves behind her, or go straight to the account registry. The sweep
 * at the end repeats one piece of work on a fresh device, with a disk fault one step later each
 * time, until the work gets through before the fault. Checks through CoinsAfterRestart see only
 * what reached the files, while Player() shows the record in memory.
 */
#include <gmock/gmock.h>

#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "game/playerdata/InvalidDataError.h"
#include "game/playerdata/conflicts/SaveDecision.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "game/playerdata/slots/AccountSlotRegistry.h"
#include "game/playerdata/slots/InstallIdentity.h"
#include "game/playerdata/slots/SaveSlotRuntime.h"
#include "support/FaultyFileSystem.h"
#include "support/LogWatcher.h"
#include "support/SampleSaves.h"
#include "support/TempFolder.h"

namespace {

using namespace testing;
using enum SaveDecisionAction;
using SampleSaves::CloudCopy;

/// One device: its files, its session and its slot runtime.
class Device {
public:
    Device() { Restart(); }

    // The folder stays, so progress that was not written is lost, as when the game closes. The
    // identity is the same each time, which makes the device come back as the same installation.
    // The callback captures this and reads the session when called, so a Device must stay where it
    // was built.
    void Restart() {
        session.clear();
        const InstallIdentityData identity{.installId = std::string(32, 'a'), .provisionalId = std::string(32, 'b')};
        slots.emplace(folder.Path(), identity, [this] { return session; });
    }

    bool SignIn(const std::string& user, const std::string& email = "", bool requireFresh = false) {
        // The session changes first because the runtime checks the requested user against the
        // callback. Calling the runtime without this step is how a test produces an owner
        // mismatch. The new session stays even if the slot is refused.
        session = user;
        return slots->TrySelectAuthenticated(slots->CurrentData(), user, {}, email, true, requireFresh);
    }

    bool SaveCoins(int coins, bool counted = true) {
        // Save takes the whole record, so other edits made through Player() beforehand are stored
        // along with the coins.
        Player().coins = coins;
        return slots->Save(slots->CurrentData(), counted);
    }

    /// -1 when the account is blocked.
    int CoinsAfterRestart(const std::string& user) {
        // A negative amount is refused by Save, so -1 cannot be mistaken for a balance. The user
        // stays signed in afterwards, and several tests go on from there.
        Restart();
        return SignIn(user) ? Player().coins : -1;
    }

    // "v9" is the storage version given to the cloud copy; the divergence test finds it again as
    // the base of the local envelope. The call reports through uploadLocal whether the local side
    // has to be uploaded.
    bool Reconcile(const SaveDecision& decision, const SaveEnvelopeV2& cloud) {
        return slots->TryApplyReconcileDecision(decision, &cloud, "v9", uploadLocal);
    }

    SaveEnvelopeV2 Envelope() {
        SaveEnvelopeV2 envelope;
        EXPECT_TRUE(slots->TryGetActiveEnvelope(envelope));
        return envelope;
    }

    PlayerData& Player() { return slots->CurrentData()->playerData; }
    SaveSlotPaths Slot(const std::string& user) const { return SaveSlotPathResolver(folder.Path()).ForUserId(user); }

    // Members are destroyed in reverse order, so the runtime goes before the session its callback
    // reads and before the folder it works in.
    TempFolder folder;
    std::string session;
    std::optional<SaveSlotRuntime> slots;
    bool uploadLocal = false;
};

// A folder that does not exist yet counts as empty, since iterating over it would throw. Only
// direct entries are counted.
int FileCount(const files::Path& folder) {
    return exists(folder) ? std::distance(std::filesystem::directory_iterator(folder), {}) : 0;
}

// Device is a base, so its folder exists by the time the ann member asks for paths. Both saves in
// the constructor are counted ones, so a test starts at progress version 2.
class SaveSlots : public Test, public Device {
protected:
    /// Ann's main file has 20 coins, and its backup 10.
    SaveSlots() { EXPECT_TRUE(SignIn("ann", "ann@example.org") && SaveCoins(10) && SaveCoins(20)); }

    const SaveSlotPaths ann = Slot("ann");
};

TEST_F(SaveSlots, OnlyACountedChangeRaisesTheVersion) {
    // A NoOp against the slot's own envelope marks it as in step with the cloud. Only then can the
    // next lines show that an unchanged save and an uncounted one leave the slot clean.
    ASSERT_TRUE(Reconcile({NoOp, ""}, Envelope()));
    ASSERT_TRUE(SaveCoins(20) && SaveCoins(30, false));
    EXPECT_EQ(Envelope().progressVersion, "2");
    EXPECT_FALSE(slots->IsDirty());
    ASSERT_TRUE(SaveCoins(40));
    EXPECT_EQ(Envelope().progressVersion, "3");
    EXPECT_TRUE(slots->IsDirty());
    EXPECT_EQ(CoinsAfterRestart("ann"), 40);
    EXPECT_EQ(Envelope().progressVersion, "3") << "as the file holds it";
    EXPECT_TRUE(slots->IsDirty());

    // The cloud copy brings the highest 64-bit version, so the next counted save would overflow it
    // and has to be refused.
    ASSERT_TRUE(Reconcile({Apply, ""}, CloudCopy("ann", 1, INT64_MAX)));
    EXPECT_FALSE(SaveCoins(2));
    EXPECT_EQ(slots->LastError(), "V2 progressVersion cannot be incremented safely.");
}

TEST_F(SaveSlots, AnInvalidRecordIsRefusedAndTheFilesStay) {
    EXPECT_FALSE(SaveCoins(-1));
    EXPECT_EQ(slots->LastError(), "Account slot save failed: Slot validation failed: progress.coins is negative");
    EXPECT_EQ(CoinsAfterRestart("ann"), 20);
    // The backup still holds 10, so the refused save did not rotate the files before it validated
    // the record.
    EXPECT_THAT(files::Read(ann.BackupPath), HasSubstr("\"coins\":10"));
    EXPECT_FALSE(slots->Save(nullptr, true));
    EXPECT_EQ(slots->LastError(), "No valid V2 slot is active.");
}

TEST_F(SaveSlots, AccountsShareOnlyTheDeviceSettings) {
    slots->CurrentData()->graphicsSettings = 3;
    ASSERT_TRUE(SaveCoins(20) && SignIn("bob"));
    EXPECT_EQ(Player().coins, 0);
    EXPECT_EQ(slots->CurrentData()->graphicsSettings, 3);
    EXPECT_EQ(CoinsAfterRestart("ann"), 20);
    // The restart signed Ann in with an empty email, which must not erase the stored one.
    EXPECT_EQ(slots->CurrentData()->email, "ann@example.org");

    // The session still names Ann while Bob's slot is requested.
    EXPECT_FALSE(slots->TrySelectAuthenticated(slots->CurrentData(), "bob", {}, "", true, false));
    EXPECT_TRUE(slots->OwnerMismatchBlocked());
    EXPECT_FALSE(SignIn("../ann"));
    EXPECT_EQ(slots->LastError(), "Invalid account slot identity: Slot identity contains an unsafe character.");
    // With requireFresh the slot starts from zero, although Ann's files hold 20 coins.
    ASSERT_TRUE(SignIn("ann", "", true));
    EXPECT_EQ(Player().coins, 0);
}

TEST_F(SaveSlots, ADamagedOrForeignMainFileIsSetAsideForItsBackup) {
    const std::string good = files::Read(ann.MainPath);
    int setAside = 0;
    // The three are a file cut short, an amount edited without renewing the content hash, and a
    // well-formed envelope that belongs to Bob.
    for (const std::string& bad : {good.substr(0, 99), Text::Replace(good, "\"coins\":20", "\"coins\":99"),
                                   SaveCanonicalizer::SerializeEnvelope(CloudCopy("bob", 99))}) {
        files::WriteAtomically(ann.MainPath, bad);
        EXPECT_EQ(CoinsAfterRestart("ann"), 10);
        // The count grows by one in each pass, so a file set aside does not overwrite an earlier
        // one.
        EXPECT_EQ(FileCount(ann.CorruptDirectory), ++setAside);
    }
}

TEST_F(SaveSlots, TwoBrokenFilesBlockThisRunAndStartFreshInTheNext) {
    files::WriteAtomically(ann.MainPath, "");
    files::WriteAtomically(ann.BackupPath, "[]");
    EXPECT_EQ(CoinsAfterRestart("ann"), -1);
    EXPECT_EQ(slots->LastError(),
              "Account slot blocked: Corrupt — Save JSON is empty. Backup failed: Save JSON root must be an object.");
    // The blocked run has already moved both files away, so this one finds an empty slot and
    // starts at 0.
    EXPECT_EQ(CoinsAfterRestart("ann"), 0);
    EXPECT_EQ(FileCount(ann.CorruptDirectory), 2);
}

TEST_F(SaveSlots, StorageWithoutHardLinksStillKeepsABackup) {
    struct NoLinks : FileSystem {
        bool Link(const Path&, const Path&) override { return false; }
    } storage;
    FileSystem::Use(&storage);
    // This must not be an ASSERT: leaving the test here would keep FileSystem pointing at a local
    // object that is gone.
    EXPECT_TRUE(SaveCoins(30));
    FileSystem::Use(nullptr);
    // Without the main file the coins can only come from the backup: 20, the amount before the
    // last save.
    files::Remove(ann.MainPath);
    EXPECT_EQ(CoinsAfterRestart("ann"), 20);
}

TEST_F(SaveSlots, DeletingAnAccountLeavesNoTraceOfIt) {
    session.clear();
    ASSERT_TRUE(slots->TryDeleteAuthenticatedAndResetProvisional("ann"));
    EXPECT_THAT(slots->ActiveOwnerUserId(), StartsWith("provisional-"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        EXPECT_NE(entry.path().filename(), "ann");
        // The contents are searched too, because the registry keeps emails outside the account's
        // own folder.
        if (entry.is_regular_file()) EXPECT_THAT(files::Read(entry), Not(HasSubstr("ann@")));
    }
}

TEST_F(SaveSlots, AnAcknowledgementCleansOnlyWhatWasUploaded) {
    const SaveEnvelopeV2 overtaken = Envelope();
    ASSERT_TRUE(SaveCoins(30));
    // The flag starts as the opposite of the expected result, so the check passes only if the call
    // writes it.
    bool clean = true;
    // Version 2 was uploaded while version 3 was being saved. The acknowledgement is accepted, but
    // the newer progress still has to go up.
    ASSERT_TRUE(slots->TryAcknowledgeCloudWrite(overtaken.progressVersion, overtaken.contentHash, "v1", clean));
    EXPECT_FALSE(clean);
    EXPECT_TRUE(slots->IsDirty());
    ASSERT_TRUE(slots->TryAcknowledgeCloudWrite("3", Envelope().contentHash, "v2", clean));
    EXPECT_TRUE(clean);
    // Restarting shows that the clean state and the base version were written to the file, not
    // just kept in memory.
    CoinsAfterRestart("ann");
    EXPECT_FALSE(slots->IsDirty());
    EXPECT_EQ(Envelope().baseCloudStorageVersion, "v2");
}

TEST_F(SaveSlots, ACloudCopyThatCannotBeLoadedDoesNotReplaceTheSave) {
    SaveEnvelopeV2 cloud = CloudCopy("ann", 99);
    // This is 2^63, one more than a signed 64-bit integer can hold.
    cloud.progressVersion = "9223372036854775808";
    // The first element spells out its type because the list's element type is deduced from it;
    // the braced ones cannot supply it.
    for (const SaveDecision& decision :
         {SaveDecision(Apply, ""), {Conflict, "legacy-both-real-divergent"}, {Conflict, "invalid-local-envelope"}}) {
        EXPECT_FALSE(Reconcile(decision, cloud));
        EXPECT_THAT(slots->LastError(), HasSubstr("cannot be represented"));
        EXPECT_EQ(CoinsAfterRestart("ann"), 20);
    }
}

TEST_F(SaveSlots, ADivergenceGoesToTheRicherSideAndArchivesBoth) {
    const SaveDecision divergence(Conflict, "equal-progress-version-divergent");
    // 19 coins lose to the local 20, so the local side is kept and must be uploaded.
    ASSERT_TRUE(Reconcile(divergence, CloudCopy("ann", 19)));
    EXPECT_TRUE(uploadLocal);
    EXPECT_EQ(Envelope().baseCloudStorageVersion, "v9");
    EXPECT_EQ(FileCount(ann.ConflictDirectory), 3);

    ASSERT_TRUE(Reconcile(divergence, CloudCopy("ann", 20)));
    EXPECT_FALSE(uploadLocal) << "a tie goes to the cloud";
    EXPECT_FALSE(slots->IsDirty());

    Player().unlockedCars.push_back(4);
    // The car was added to the live record, so this save stores it together with the 0 coins
    // before the comparison.
    ASSERT_TRUE(SaveCoins(0) && Reconcile(divergence, CloudCopy("ann", INT_MAX)));
    EXPECT_TRUE(uploadLocal) << "a car beats any money";
}

TEST_F(SaveSlots, AForeignCloudCopyLocksUploadsButNotSaving) {
    LogWatcher::ExpectError("resolved=local-kept-uploads-locked reason=cloud-owner-mismatch");
    ASSERT_TRUE(Reconcile({Conflict, "cloud-owner-mismatch"}, CloudCopy("bob", 99)));
    EXPECT_THAT(files::Read(slots->PendingConflictStatePath()), HasSubstr("Z-cloud-owner-mismatch-cloud-"));
    bool clean = false;
    // Version and hash are the current ones, so it is the pending conflict that refuses the
    // acknowledgement.
    EXPECT_FALSE(slots->TryAcknowledgeCloudWrite("2", Envelope().contentHash, "v1", clean));
    EXPECT_TRUE(SaveCoins(30));
    // Applying a copy that belongs to Ann ends the conflict.
    ASSERT_TRUE(Reconcile({Apply, ""}, CloudCopy("ann", 7)));
    EXPECT_FALSE(slots->HasPendingConflict());
}

TEST_F(SaveSlots, TheLegacySaveGoesOnceToAnAccountThatMayOwnIt) {
    const files::Path file = folder.Path() / "Data.json";
    // This save names another player, so Bob starts at 0 instead of receiving its 70 coins.
    SampleSaves::WriteLegacyJson(file, R"({"playerData":{"playerID":"someone","coins":70}})");
    EXPECT_EQ(CoinsAfterRestart("bob"), 0);

    SampleSaves::WriteLegacyJson(file,
                                 R"({"isGuest":true,"playerData":{"coins":70,"unlockedCars":[0,3],"currentPlate":8}})");
    // Ann already has a slot, which the legacy save must not replace. Cat is new and gets it, and
    // Dan comes too late, although the file is still there.
    EXPECT_EQ(CoinsAfterRestart("ann"), 20);
    EXPECT_EQ(CoinsAfterRestart("cat"), 70);
    EXPECT_EQ(Envelope().accountKind, "guest");
    EXPECT_EQ(Player().carsPlates.GetCar(3).currentPlate, 8);
    EXPECT_EQ(CoinsAfterRestart("dan"), 0);
    EXPECT_TRUE(files::Exists(file));
}

TEST(AccountSlots, RowsSortAsTextAndTheLegacySaveIsClaimedOnce) {
    const TempFolder folder;
    const files::Path file = folder.Path() / "AccountSlots.json";
    AccountSlotRegistry registry(folder.Path());
    // Looking up an unknown user answers with an empty text and must not create the file.
    EXPECT_EQ(registry.ResolveAccountKind("a"), "");
    EXPECT_FALSE(files::Exists(file));
    // Capitals come before small letters in byte order, so the rows read B, a, b whatever the
    // order of recording.
    for (const char* user : {"b", "a", "B"}) registry.RecordSlot(user, "email", "a@example.org");
    // Empty values leave the recorded kind and email as they were.
    registry.RecordSlot("a", "", "");
    EXPECT_THAT(files::Read(file), ContainsRegex(R"("userId":"B".*"userId":"a".*"userId":"b")"));
    EXPECT_EQ(registry.ResolveLocalEmail("a"), "a@example.org");

    const std::string hash(64, 'c');
    EXPECT_TRUE(registry.TryBeginLegacyAdoption("a", hash));
    EXPECT_FALSE(registry.TryBeginLegacyAdoption("b", hash));
    EXPECT_TRUE(registry.TryBeginLegacyAdoption("a", Text::ToUpper(hash))) << "an unfinished claim is resumed";
    registry.CompleteLegacyAdoption("a", hash);
    // Once completed, the claim is closed even to the account that made it.
    EXPECT_FALSE(registry.TryBeginLegacyAdoption("a", hash));
    EXPECT_THAT([&] { registry.CompleteLegacyAdoption("a", hash); },
                ThrowsMessage<InvalidDataError>("Legacy adoption registry ownership changed."));

    // An unreadable registry is set aside for its backup, the registry before its last write.
    const std::string broken = Text::Replace(files::Read(file), "\"complete\"", "\"done\"");
    files::WriteAtomically(file, broken);
    // Any read triggers the recovery, so this lookup has to come before the checks on the files.
    EXPECT_EQ(registry.ResolveLocalEmail("a"), "a@example.org");
    EXPECT_EQ(files::Read(file.string() + ".broken"), broken);
    EXPECT_TRUE(registry.TryBeginLegacyAdoption("a", hash)) << "the backup holds the unfinished claim";

    // With both copies unreadable the registry throws instead of starting empty, and leaves the
    // file as it is.
    files::WriteAtomically(file, broken);
    files::WriteAtomically(folder.Path() / "Backups" / "AccountSlots.backup.json", "{");
    EXPECT_THAT([&] { registry.ResolveLocalEmail("a"); },
                ThrowsMessage<InvalidDataError>(HasSubstr("AccountSlots.json and its backup are unreadable")));
    EXPECT_EQ(files::Read(file), broken);
}

/// Something that Ann's account goes through. Afterwards it must hold one of the two amounts, and the new one if
/// the work reported success.
struct Scenario {
    const char* name;
    // Runs before the fault is armed, so it must succeed.
    void (*prepare)(Device&);
    // Runs with the fault armed. It reports failure by returning false or by throwing a FileError.
    bool (*work)(Device&);
    int oldCoins;
    int newCoins;
};

// Leaves 20 coins in the main file and 10 in the backup. A failed ASSERT leaves only this helper,
// not the test that called it.
void PlayAsAnn(Device& device) {
    ASSERT_TRUE(device.SignIn("ann") && device.SaveCoins(10) && device.SaveCoins(20));
}

// The restart leaves no slot active, so the work that follows has to load Ann from the files.
void PlayAsAnnThenQuit(Device& device) {
    PlayAsAnn(device);
    device.Restart();
}

void BreakAnnsMainFile(Device& device) {
    PlayAsAnnThenQuit(device);
    files::WriteAtomically(device.Slot("ann").MainPath, "{");
}

void LeaveALegacySave(Device& device) {
    SampleSaves::WriteLegacyJson(device.folder.Path() / "Data.json", R"({"playerData":{"coins":70}})");
}

bool SignInAsAnn(Device& device) {
    return device.SignIn("ann");
}

// Where both amounts are equal, the work moves or repairs files without changing progress, so even
// a failure must not alter the balance. SwitchAway can save 30 and then fail to sign Bob in; it
// reports failure, yet 30 is as acceptable as 20.
const Scenario kScenarios[] = {
    {"Save", PlayAsAnn, [](Device& device) { return device.SaveCoins(30); }, 20, 30},
    {"SwitchAway", PlayAsAnn, [](Device& device) { return device.SaveCoins(30) && device.SignIn("bob"); }, 20, 30},
    {"SwitchTo", PlayAsAnnThenQuit, SignInAsAnn, 20, 20},
    {"BackupRecovery", BreakAnnsMainFile, SignInAsAnn, 10, 10},
    {"LegacyAdoption", LeaveALegacySave, SignInAsAnn, 70, 70},
    {"CloudApply", PlayAsAnn, [](Device& device) { return device.Reconcile({Apply, ""}, CloudCopy("ann", 30)); }, 20,
     30},
};

bool Succeeds(const Scenario& scenario, Device& device) {
    try {
        return scenario.work(device);
    } catch (const FileError&) {
        // A fault may surface as an exception or as a false result, and both count as failure.
        // Exceptions of unrelated types pass through and fail the test.
        return false;
    }
}

/// Spares the sweep thousands of waits for the real disk.
struct UnsyncedFileSystem : FileSystem {
    void Sync(const Path&) override {}
    void SyncFolder(const Path&) override {}
};

class FaultSweep : public TestWithParam<std::tuple<Scenario, Fault>> {
    void SetUp() override { FileSystem::Use(&quickDisk); }
    // Runs after a failed ASSERT as well, so later tests do not use a quickDisk that has been
    // destroyed.
    void TearDown() override { FileSystem::Use(nullptr); }

    UnsyncedFileSystem quickDisk;
};

TEST_P(FaultSweep, LeavesTheOldProgressOrTheNew) {
    const auto& [scenario, fault] = GetParam();
    bool reached = true;
    // Each pass takes a fresh device and moves the fault one step on. The first pass whose work
    // ends before its fault is the last.
    for (int step = 1; reached; ++step) {
        SCOPED_TRACE(step);
        Device device;
        scenario.prepare(device);
        bool succeeded = false;
        {
            // The inner block ends the fault before the restart below reads the files, so
            // WasReached has to be asked inside it.
            const FaultyFileSystem disk(device.folder.Path(), fault, step);
            succeeded = Succeeds(scenario, device);
            reached = disk.WasReached();
        }
        // Work that fails without meeting its fault has a cause of its own, and the sweep would
        // prove nothing.
        ASSERT_TRUE(succeeded || reached);
        const int coins = device.CoinsAfterRestart("ann");
        // After a success both choices are the new amount, so losing a reported save fails: Save
        // may leave 20 or 30 after an error, but only 30 after success. A blocked slot gives -1
        // and matches neither.
        ASSERT_THAT(coins, AnyOf(scenario.newCoins, succeeded ? scenario.newCoins : scenario.oldCoins));
    }
}

std::string SweepName(const TestParamInfo<FaultSweep::ParamType>& test) {
    // The value of the fault is the index, so the names must keep the order of the Fault enum, and
    // a new value needs a name here.
    const char* faultNames[] = {"IoError", "FullDisk", "PowerCut", "PowerCutKeepNames"};
    const auto& [scenario, fault] = test.param;
    return fmt::format("{}_{}", scenario.name, faultNames[static_cast<int>(fault)]);
}

// Six scenarios with four faults each make 24 tests, with names such as Save_IoError.
INSTANTIATE_TEST_SUITE_P(Saves, FaultSweep,
                         Combine(ValuesIn(kScenarios),
                                 Values(Fault::IoError, Fault::FullDisk, Fault::PowerCut, Fault::PowerCutKeepNames)),
                         SweepName);

}  // namespace
