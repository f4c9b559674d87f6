/*
 * Plays accounts, saves and cloud uploads end to end: a device taps through the game's screens
 * while a real backend answers through a proxy that can spoil a chosen request. Session and save
 * data are read from process-wide holders, so they describe whichever device is running, and a
 * test quits one device before it launches the other. Tests act through the screens, then compare
 * the live record with the server's copy, which they read straight from the backend, past the
 * proxy. Values needed after a sign-out, quit or restart have to be copied out beforehand, because
 * the holders then describe the next state.
 */
#include <mutex>

#include <gmock/gmock.h>

#include "engine/Application.h"
#include "engine/core/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "engine/text/StringTables.h"
#include "engine/ui/widgets/InputField.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/identity/GuestCredential.h"
#include "game/economy/dailyreward/FirebaseDailyRewardsService.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "server/backend/store/Database.h"
#include "support/FakeHttpServer.h"
#include "support/GameDriver.h"
#include "support/LogWatcher.h"
#include "support/ServerProcess.h"
#include "support/TestBackend.h"

using namespace testing;

namespace {

constexpr char kEmail[] = "amal@example.com";
constexpr char kPassword[] = "sand-and-smoke";
// Matched against the very start of the raw HTTP request, so the verb tells the two apart: POST
// reads saves and PUT writes them, on the same path.
constexpr char kSaveRead[] = "POST /v2/storage";
constexpr char kSaveWrite[] = "PUT /v2/storage";
// Thirty days in seconds, 2,592,000. Advancing the clock by this much makes the next launch
// refresh its session; advancing by 60 less brings on the refresh while the game is still running.
constexpr double kTokenLife = 30 * 86'400;

// Dereferences the handler unchecked, so call it once a device has reached the garage. The
// reference belongs to the running game; copy values out before a quit or restart.
ProgressRecord& Record() {
    return *DataHandler::Instance()->inGameData;
}

/// What a player sees of a garage, and whose it is.
struct Garage {
    std::string userId;
    int coins = 0;
    int gold = 0;
    std::vector<int> cars;
    std::vector<std::string> paint;
    std::string name;

    // Reads the user id from the session and the rest from the save record, so a garage shown
    // under the wrong account is caught along with wrong contents.
    static Garage Now() {
        const PlayerData& player = Record().playerData;
        Garage garage{NakamaSessionHolder::UserId(), player.coins, player.gold,
                      player.unlockedCars,           {},           player.playerName};
        // Cars are kept in the order they were bought; sorting makes two garages equal whatever
        // that order was.
        std::ranges::sort(garage.cars);
        // Paint is looked up by car id, not by position, and follows the sorted cars. With cars 0
        // and 3, the second entry is carColors[3]. The size check covers a car whose id lies past
        // the end of the colour list.
        for (const int car : garage.cars)
            garage.paint.push_back(car < std::ssize(player.carColors) ? player.carColors[car] : "");
        return garage;
    }

    bool operator==(const Garage&) const = default;
    // Lets GoogleTest print both garages readably when a comparison fails.
    friend std::ostream& operator<<(std::ostream& out, const Garage& garage) {
        return out << garage.userId << ": " << garage.coins << " coins, " << garage.gold << " gold, "
                   << PrintToString(garage.cars) << ", " << PrintToString(garage.paint) << ", " << garage.name;
    }
};

std::string Loopback(uint16_t port) {
    return fmt::format("127.0.0.1:{}", port);
}

/// The real backend behind a proxy that can make one request go wrong.
class FaultyBackend : public TestBackend {
public:
    // The faults differ in what the backend gets to see. ServerDies stops it before the request is
    // passed on, so nothing is applied. AnswerLost lets the request take effect and drops the
    // reply. ServerError and BadRequest are answered by the proxy with 500 and 400, and the
    // backend hears nothing.
    enum class Fault { ServerDies, AnswerLost, ServerError, BadRequest };

    // Arms a single fault, which waits until a request starts with the given text. A second call
    // before that replaces the first. After ServerDies the test has to start the server again
    // itself.
    void FailNext(std::string requestStart, Fault fault) {
        const std::lock_guard lock(mutex);
        planned = {std::move(requestStart), fault};
    }

    // Devices connect here, while the fixture's own reads use Port() directly and so can't use up
    // a planned fault.
    uint16_t ProxyPort() const { return proxy.Port(); }

private:
    std::string Forward(const std::string& request) {
        // Held for the whole exchange, so requests pass one by one and FailNext waits for a
        // request that is under way.
        const std::lock_guard lock(mutex);
        std::optional<Fault> fault;
        // The exchange clears the plan as it takes the fault, so a retry of the same request goes
        // through untouched.
        if (planned && request.starts_with(planned->first)) fault = std::exchange(planned, {})->second;
        // The proxy passes one request and its answer; a chat socket, which never ends, gets a plain refusal.
        if (request.starts_with("GET /v2/socket")) return HttpAnswer(400, R"({"code":3,"message":"No sockets here."})");
        if (fault == Fault::ServerError) return HttpAnswer(500, "{}");
        if (fault == Fault::BadRequest) return HttpAnswer(400, "{}");
        if (fault == Fault::ServerDies) Stop();
        const std::string answer = RawConnection(Port()).Send(request).ReadToEnd();
        // The other two faults have already returned, so a fault still set here is ServerDies or
        // AnswerLost, and in both cases the device doesn't get the backend's reply.
        return fault ? "" : answer;
    }

    std::mutex mutex;
    std::optional<std::pair<std::string, Fault>> planned;
    // Has to stay the last member: its handler uses the mutex and the plan, so it is built after
    // them and destroyed before them. The captured pointer also means that the object must not
    // move.
    FakeHttpServer proxy{[this](const std::string& request) { return Forward(request); }};
};

using enum FaultyBackend::Fault;

/// One installation of the game, played through its screens. Only one runs at a time.
class Device : public GameDriver {
public:
    explicit Device(const FaultyBackend& server) {
        // Setting values are JSON text, which is why the address carries its own quotes.
        settings["backendAddress"] = fmt::format("\"127.0.0.1:{}\"", server.ProxyPort());
        frameTime = 0.1;
    }

    Device& Launch() {
        Start();
        return *this;
    }

    Device& ReachAccountPanel(std::string_view languageCode = "en") {
        AwaitSight("Language Panel").Tap(languageCode);
        // The terms are agreed to only when they are shown, so this also works on a later return
        // to the panel, when they may not come up again.
        if (Sees("Terms Panel")) Tap("terms.agree_terms").Tap("terms.agree_privacy").Tap("terms.accept");
        Tap("Policy Tick");
        return *this;
    }

    Device& PlayAsGuest() {
        Tap("splash.guest").Tap("splash.continue");
        return *this;
    }

    // Reuses a login panel that is still open, so a failed attempt can be followed directly by
    // another. It doesn't wait for an outcome: follow it with ReachGarage or ExpectError.
    Device& LogIn(std::string email = kEmail, std::string password = kPassword) {
        if (!Sees("Login Panel")) Tap("splash.login");
        Type("Email", std::move(email)).Type("Password", std::move(password)).Stroke(Key::Enter);
        return *this;
    }

    Device& SignUp(std::string name = "Amal", std::string email = kEmail, std::string password = kPassword,
                   std::optional<std::string> confirmation = {}) {
        if (!Sees("Signup Panel")) Tap("splash.signup");
        // The password is copied, not moved, because the confirmation below falls back to it.
        // Passing a different confirmation provokes a mismatch.
        Type("Username", std::move(name)).Type("Email", std::move(email)).Type("Password", password);
        Type("Confirmation", confirmation.value_or(password)).Tap("Submit");
        return *this;
    }

    /// Also lets the first upload through.
    Device& ReachGarage() {
        AwaitQuietGarage();
        RunFor(2);
        return *this;
    }

    Device& OpenAccountSettings() {
        Tap("Settings").Tap("settings.account");
        return *this;
    }

    // Serves the account page's sign-out, login and sign-up buttons alike, as each of them leads
    // back through the language panel.
    Device& LeaveThrough(std::string_view button) {
        OpenAccountSettings().Tap(button);
        return ReachAccountPanel();
    }

    Device& Earn(int coins) {
        Record().playerData.coins += coins;
        // Comes after the change, so that the committed progress includes the new coins.
        DataHandler::Instance()->CommitProgressMutation("test");
        RunFor(1);
        return *this;
    }

    /// Buys and paints a car, takes a name and earns: a garage that differs from every other.
    Garage Furnish(int car, std::string color, std::string name, int coins) {
        PlayerData& player = Record().playerData;
        player.unlockedCars.push_back(car);
        Record().CurrentCar = player.selectedCarId = car;
        // Colours are indexed by car id, so car 3 needs four entries. On a longer list this would
        // cut off the colours of higher ids, so use it on a garage that has none.
        player.carColors.resize(car + 1);
        player.carColors[car] = std::move(color);
        player.playerName = std::move(name);
        player.gold += 7;
        // The commit inside Earn covers the car, paint, name and gold set above as well, so they
        // are saved together.
        Earn(coins);
        return Garage::Now();
    }

    /// On the Online page: enters both addresses and saves them.
    Device& EnterServers(const std::string& rooms, const std::string& backend) {
        // Both fields are typed on every call, so an address left from an earlier call doesn't
        // linger. The page is opened only if it isn't showing already.
        if (!Sees("Apply Addresses")) Tap("Play").Tap("online.title");
        Type("Rooms Address", rooms).Type("Backend Address", backend);
        Tap("Apply Addresses");
        return *this;
    }

    /// Agrees to another backend's garage, when asked, and lets the game start again.
    Device& Restarted() {
        if (Sees("online.backend_change")) Tap("online.backend_change_confirm");
        // The game itself must have asked for the restart; without this check the driver's own
        // Restart would hide that it hadn't.
        EXPECT_TRUE(Application::IsRestarting());
        Restart();
        return *this;
    }

    /// After a restart on another backend: the device is signed in there without being asked.
    Device& ReachGarageUnasked() {
        // The handler may not exist yet while the game starts up, so its pointer is tested before
        // it is asked anything.
        Await("the sign-in", [] { return DataHandler::Instance() && DataHandler::Instance()->BootstrapCompleted(); });
        EXPECT_FALSE(Sees("Language Panel"));
        return ReachGarage();
    }

    Device& DriveAndReturn() {
        Drive();
        RunFor(5);
        EndDrive();
        return *this;
    }

    /// The text of the error panel, which it closes.
    std::string TakeError() {
        // The text is read before the tap, which closes the panel.
        std::string message = AwaitSight("Error Panel").TextOf("Error Panel/Message");
        Tap("Error Panel/common.ok");
        return message;
    }

    // Looks the text up in the game's string tables, so the same expectation holds in any language
    // under test. The key has to exist there, as the result is dereferenced unchecked.
    void ExpectError(std::string_view key) { EXPECT_EQ(TakeError(), *strings::Find(key)) << key; }
};

class Accounts : public Test {
protected:
    // What the server holds for the signed-in player. It needs a live session and a save that has
    // already been uploaded, since value() is taken without a check.
    SaveEnvelopeV2 CloudCopy() {
        const auto session = NakamaSessionHolder::Session();
        const backend::ObjectId id{SaveEnvelopeV2::CollectionName, SaveEnvelopeV2::KeyName, session->userId};
        return SaveCanonicalizer::DeserializeEnvelope(
            Finish(BackendClientFor(server.Port())->ReadObject(session, id)).value().value);
    }

    void ExpectCloudToCatchUp(Device& device) {
        // Waits up to 120 for the pending upload to clear, then compares content hashes. A cleared
        // flag alone would just show that the device believes it has uploaded.
        device.Await("the upload", [] { return !DataHandler::Instance()->IsV2CloudDirty(); }, 120);
        SaveEnvelopeV2 local;
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(DataHandler::Instance()->TryGetV2ReconcileEnvelope(local));
        EXPECT_EQ(CloudCopy().contentHash, local.contentHash);
    }

    /// Whether the signed-in player's seven-day reward progress is on the server.
    bool HasRewardProgress() {
        // A failed read counts as no progress too, so the server has to be running for a false
        // result to mean anything.
        const auto session = NakamaSessionHolder::Session();
        const backend::ObjectId id{FirebaseDailyRewardsService::CollectionName,
                                   FirebaseDailyRewardsService::ProgressKey, session->userId};
        return Finish(BackendClientFor(server.Port())->ReadObject(session, id)).has_value();
    }

    /// As if the account had been made before the seven-day reward existed.
    void ForgetRewardProgress() {
        // The database file is edited while the server is down, so that the two don't work on it
        // at once.
        server.Stop();
        backend::Database database(server.DataFolder() / "backend.sqlite");
        // Both tables hold rows for the collection; clearing just one would leave them
        // disagreeing.
        database.Run("DELETE FROM object_sizes WHERE collection = 'DailyReward'");
        database.Run("DELETE FROM objects WHERE collection = 'DailyReward'");
        server.Start();
    }

    // Creates an account straight on the server, without any device having played on it. The
    // result isn't checked here, so a failure shows up in the steps that follow.
    void Register(const char* email, const char* name) {
        Finish(BackendClientFor(server.Port())->SignInWithEmail(email, kPassword, backend::IfUnknown::Create, name));
    }

    // Declared before the devices because they read its proxy port when they are built, and so
    // that it outlives them.
    FaultyBackend server;
    Device phone{server};
    Device tablet{server};
};

TEST_F(Accounts, AGuestsProgressFollowsTheSignUpToASecondDevice) {
    phone.Launch().ReachAccountPanel().PlayAsGuest().ReachGarage().Earn(1234);
    const std::string userId = NakamaSessionHolder::UserId();
    const int coins = Record().playerData.coins;
    EXPECT_THAT(Record().playerData.playerName, MatchesRegex("guest[0-9]{5,6}"));
    phone.LeaveThrough("account.sign_up").SignUp().ReachGarage();
    // The same id shows that signing up turned the guest's account into a full one instead of
    // starting another.
    EXPECT_EQ(NakamaSessionHolder::UserId(), userId);
    phone.Quit();

    tablet.Launch().ReachAccountPanel().LogIn().ReachGarage();
    EXPECT_EQ(std::pair(Record().playerData.coins, Record().playerData.playerName),
              std::pair(coins, std::string("amal")));
    // The tablet logged in once; after this restart it has to get back to the garage on its stored
    // session.
    tablet.Restart();
    tablet.ReachGarage().OpenAccountSettings().AwaitSight(kEmail);
    EXPECT_EQ(Record().playerData.coins, coins);
    EXPECT_TRUE(tablet.Sees("account.sign_out") && !tablet.Sees("account.login"));
}

TEST_F(Accounts, AfterSigningOutOrDeletingAGuestStartsAfresh) {
    phone.Launch().ReachAccountPanel().SignUp().ReachGarage().Earn(1234);
    const std::string userId = NakamaSessionHolder::UserId();
    // Keeps the session from before the sign-out, to show below that the server itself now refuses
    // it and that the device hasn't merely forgotten it.
    const backend::SessionPtr signedOut = NakamaSessionHolder::Session();
    phone.LeaveThrough("account.sign_out");
    EXPECT_FALSE(NakamaSessionHolder::HasStoredCredentials());
    EXPECT_TRUE(FailureOf(BackendClientFor(server.Port())->ReadAccount(signedOut)).IsUnauthenticated());
    phone.PlayAsGuest().ReachGarage();
    EXPECT_NE(NakamaSessionHolder::UserId(), userId);
    // A new guest starts with less than the 1234 earned above, so a lower balance shows that no
    // progress came along.
    EXPECT_LT(Record().playerData.coins, 1234);

    phone.LeaveThrough("account.login").LogIn().ReachGarage();
    EXPECT_GE(Record().playerData.coins, 1234);
    platform::SimulateOffline(true);
    phone.OpenAccountSettings().Tap("account.delete").Tap("Delete");
    phone.AwaitSight("You must be online to delete your account.").Tap("common.ok");
    platform::SimulateOffline(false);
    LogWatcher::ExpectError("Account deletion failed");
    // The verb alone is enough of a match, whatever path the deletion uses.
    server.FailNext("DELETE", ServerError);
    phone.Tap("account.delete").Tap("Delete").AwaitSight("Account deletion failed. Please try again.").Tap("common.ok");
    // A deletion that failed must leave the account usable: a further coin still has to reach the
    // server.
    ExpectCloudToCatchUp(phone.Earn(1));

    phone.Tap("account.delete").Tap("Delete");
    LogWatcher::ExpectError("Login failed");
    phone.ReachAccountPanel().LogIn().ExpectError("auth.account_not_found");
    // Deleting the account also removes the player's save folder from the device, not just the
    // server's copy.
    EXPECT_FALSE(files::Exists(phone.DataFolder() / "SaveSlots" / userId));
}

TEST_F(Accounts, OfTwoDevicesThatPlayedApartTheRicherWinsOnBoth) {
    phone.Launch().ReachAccountPanel().SignUp().ReachGarage().Quit();
    tablet.Launch().ReachAccountPanel().LogIn().ReachGarage();
    const int coins = Record().playerData.coins;
    // The conflict is looked for on the phone, which uploads second. The user id can be taken from
    // the tablet's session because both are signed in to the same account.
    const auto conflicts = phone.DataFolder() / "SaveSlots" / NakamaSessionHolder::UserId() / "Conflicts";
    tablet.Quit();

    // The same number of changes on each side is what makes it a conflict.
    constexpr int64_t kVersion = 20;
    // With the server down, neither device learns of the other's progress.
    server.Stop();
    for (const auto& [device, earned] : {std::pair{&phone, 900}, {&tablet, 50}}) {
        device->Launch().ReachGarage();
        // Saving after a change raises the version, so each pass alters the keys first. Both
        // devices stop at 20 and then earn once.
        while (Record().playerData.progressVersion < kVersion) {
            ++Record().playerData.keys;
            DataHandler::Instance()->SaveData();
        }
        device->Earn(earned).Quit();
    }
    server.Start();
    // The tablet uploads its 50 first, so the phone, with 900, finds a cloud copy that differs
    // from its own at the same version.
    tablet.Launch().ReachGarage().Quit();
    phone.Launch().ReachGarage();
    EXPECT_EQ(Record().playerData.coins, coins + 900);
    ExpectCloudToCatchUp(phone);
    phone.Quit();
    tablet.Launch().ReachGarage();
    EXPECT_EQ(Record().playerData.coins, coins + 900);

    std::vector<int> archived;
    for (const auto& file : std::filesystem::directory_iterator(conflicts)) {
        if (file.path().extension() != ".v2") continue;
        // Stored as the gain over the shared starting balance, so the two sides show up as 900 and
        // 50. Both are archived, the winner included.
        archived.push_back(SaveCanonicalizer::DeserializeEnvelope(files::Read(file)).progress.coins - coins);
    }
    EXPECT_THAT(archived, UnorderedElementsAre(900, 50));
}

TEST_F(Accounts, AnInterruptedUploadGetsThroughLater) {
    phone.Launch().ReachAccountPanel().PlayAsGuest().ReachGarage();
    // The write fails before it reaches the backend, so the changes exist on the device alone and
    // it has to go on counting them as not uploaded.
    server.FailNext(kSaveWrite, ServerDies);
    phone.Earn(10).Earn(20).RunFor(10);
    EXPECT_TRUE(DataHandler::Instance()->IsV2CloudDirty());
    server.Start();
    ExpectCloudToCatchUp(phone);

    const int coins = Record().playerData.coins;
    // Here the backend has stored the save but the device doesn't know it. The retry must not be
    // taken for a conflict with its own earlier write.
    server.FailNext(kSaveWrite, AnswerLost);
    ExpectCloudToCatchUp(phone.Earn(30));
    server.FailNext(kSaveWrite, AnswerLost);
    // The same, with a newer change made on top of the write whose answer was lost. Together with
    // the 30 above, 40 and 50 make the 120 checked below.
    ExpectCloudToCatchUp(phone.Earn(40).Earn(50));
    EXPECT_EQ(CloudCopy().progress.coins, coins + 120);
}

TEST_F(Accounts, PlayGoesOnWhenTheServerDiesDuringTheRefresh) {
    phone.Launch().ReachAccountPanel().PlayAsGuest().ReachGarage().Quit();
    // The session runs out while the game is closed, so the next launch has to refresh it, and the
    // server goes down at that very request.
    Clock::Advance(kTokenLife);
    server.FailNext("POST /v2/account/session/refresh", ServerDies);
    phone.Launch().ReachGarage().Earn(77);
    EXPECT_EQ(LogWatcher::Count("Session bootstrap: OfflineLocked"), 1);
    phone.Quit();

    server.Start();
    ExpectCloudToCatchUp(phone.Launch().ReachGarage());
    EXPECT_GE(CloudCopy().progress.coins, 77);
}

TEST_F(Accounts, ASessionRefreshedMidRunOutlastsARestart) {
    phone.Launch().ReachAccountPanel().SignUp().ReachGarage();
    const std::string userId = NakamaSessionHolder::UserId();
    const std::string firstRefreshToken = NakamaSessionHolder::Session()->refreshToken;
    // Sixty seconds short of the full life, the running game has to renew its session in order to
    // upload.
    Clock::Advance(kTokenLife - 60);
    ExpectCloudToCatchUp(phone.Earn(5));
    ASSERT_NE(NakamaSessionHolder::Session()->refreshToken, firstRefreshToken);
    phone.Quit();

    // The pair from before the refresh no longer works, so only the stored new one can sign the player in.
    Clock::Advance(120);
    phone.Launch().ReachGarage();
    EXPECT_EQ(NakamaSessionHolder::UserId(), userId);
    EXPECT_EQ(LogWatcher::Count("Session bootstrap: Restored"), 1);
}

TEST_F(Accounts, ASignUpALoginAndARestoredSessionEachLeaveTheSevenDayRewardOnTheServer) {
    phone.Launch().ReachAccountPanel().SignUp().ReachGarage();
    EXPECT_TRUE(HasRewardProgress());
    phone.Quit();
    ForgetRewardProgress();
    phone.Launch().ReachGarage();
    // Makes sure that the launch restored a session; a fresh sign-in would test another path.
    ASSERT_EQ(LogWatcher::Count("Session bootstrap: Restored"), 1);
    EXPECT_TRUE(HasRewardProgress());
    phone.Quit();

    // This account was made without the game, so the tablet's login has to create the reward
    // progress.
    Register("nour@example.com", "Nour");
    tablet.Launch().ReachAccountPanel().LogIn("nour@example.com").ReachGarage();
    EXPECT_TRUE(HasRewardProgress());
}

TEST_F(Accounts, AFirstStartNeedsTheServerAndSaysSo) {
    LogWatcher::AllowError("[Authentication]");
    server.Stop();
    phone.Launch().ReachAccountPanel().PlayAsGuest().AwaitSight("Policy Warning");
    EXPECT_THAT(phone.TextOf("Policy Warning"), StartsWith("An internet connection is required"));
    phone.Tap("common.ok");
    phone.SignUp().ExpectError("auth.offline");
    server.Start();
    // Closes the sign-up panel, so that the guest button can be reached again.
    phone.Tap("Back");
    phone.PlayAsGuest().ReachGarage();
}

TEST_F(Accounts, AnInterruptedSignUpNeverLinksAGuestWhoseCloudCopyIsUnread) {
    LogWatcher::ExpectError("LinkEmail failed");
    phone.Launch().ReachAccountPanel().PlayAsGuest().ReachGarage().Earn(1234).LeaveThrough("account.sign_up");
    // Two rounds, because a second attempt must not skip the read that failed in the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        server.FailNext(kSaveRead, ServerError);
        phone.SignUp().ExpectError("auth.offline");
    }
    // Asks the backend itself, as the error on the screen can't tell whether a link was made.
    EXPECT_EQ(Finish(NakamaSessionHolder::NakamaClient()->ReadAccount(NakamaSessionHolder::Session())).email, "");

    // The saves can now be read, and the link request is the one that fails. It doesn't reach the
    // backend, so the next sign-up is free to make the link.
    server.FailNext("POST /v2/account/link/email", ServerDies);
    phone.SignUp().ExpectError("auth.offline");
    server.Start();
    ExpectCloudToCatchUp(phone.SignUp().ReachGarage());
    EXPECT_GE(CloudCopy().progress.coins, 1234);
}

TEST_F(Accounts, ALoginIsRegisteredEvenWhenTheCloudCopyIsStillAGuests) {
    phone.Launch().ReachAccountPanel().PlayAsGuest().ReachGarage().Earn(1234).LeaveThrough("account.sign_up");
    LogWatcher::ExpectError("LinkEmail failed");
    // The link is made on the server while the device is told nothing, so the next attempt finds
    // the email in use, by this very player.
    server.FailNext("POST /v2/account/link/email", AnswerLost);
    phone.SignUp().ExpectError("auth.offline");
    phone.SignUp().ExpectError("auth.email_in_use");
    // The precondition of the test: the account has an email, but its uploaded save still calls
    // the player a guest.
    ASSERT_EQ(CloudCopy().accountKind, "guest");
    phone.Quit();

    tablet.Launch().ReachAccountPanel().LogIn().ReachGarage();
    EXPECT_FALSE(Record().isGuest);
    // Checked again after a restart, since the corrected state has to be stored and not just held
    // in memory.
    tablet.Restart();
    tablet.ReachGarage().OpenAccountSettings();
    EXPECT_TRUE(tablet.Sees("account.delete"));
    EXPECT_GE(Record().playerData.coins, 1234);
}

/// Refuses to write files whose path holds a given text.
class BlockedWrites : public FileSystem {
public:
    // Takes over the game's file writes for as long as the object lives; the destructor hands them
    // back. It registers its own address, so it must not move, and nesting two would lift the
    // outer block when the inner one ends.
    explicit BlockedWrites(std::string part) : part(std::move(part)) { Use(this); }
    ~BlockedWrites() override { Use(nullptr); }

    void Write(const Path& file, std::string_view bytes) override {
        // The text is sought in the whole path, so a user id blocks every file under that player's
        // folder. ENOSPC makes it look like a full disk.
        if (file.string().find(part) != std::string::npos) throw FileError("write", file, ENOSPC);
        FileSystem::Write(file, bytes);
    }

private:
    std::string part;
};

TEST_F(Accounts, AFailedSignOutLeavesThePlayerSignedInAndSaving) {
    LogWatcher::AllowError("[SaveIntegrity]");
    LogWatcher::AllowError("Sign out blocked");
    phone.Launch().ReachAccountPanel().SignUp().ReachGarage().OpenAccountSettings();
    const std::string userId = NakamaSessionHolder::UserId();
    // Each text blocks a different file, so sign-out is made to fail at different points.
    for (const std::string& blocked : {userId, std::string("provisional-"), std::string("guest-credential")}) {
        SCOPED_TRACE(blocked);
        {
            // The block ends with this scope, so the checks below run with writing possible again.
            const BlockedWrites fullDisk(blocked);
            // Gives the sign-out a change that hasn't been saved yet.
            ++Record().playerData.coins;
            phone.Tap("account.sign_out").RunFor(1);
        }
        ASSERT_EQ(scene::Name(), "Garage");
        EXPECT_EQ(Record().playerData.playerID, userId);
        EXPECT_TRUE(NakamaSessionHolder::UserId() == userId && NakamaSessionHolder::HasStoredCredentials());

        const int saves = LogWatcher::Count("Local Save Completed");
        // Runs for one save interval, so at least one more completed save must be logged if the
        // regular saving is still alive.
        phone.RunFor(DataHandler::Instance()->saveDuration);
        EXPECT_GT(LogWatcher::Count("Local Save Completed"), saves);
    }
    EXPECT_EQ(LogWatcher::Count("Sign out blocked"), 3);
}

TEST_F(Accounts, ARenameNoticeIsShownOnce) {
    phone.Launch().ReachAccountPanel().PlayAsGuest().ReachGarage();
    // The key ends in the user id, so the notice can be planted only once the guest is signed in.
    Preferences::SetString("sk2.nameMigration.notice." + NakamaSessionHolder::UserId(), "amal2");
    const char* notice = "Your player name was changed to amal2 because the previous name was already taken.";
    phone.Restart();
    EXPECT_TRUE(phone.ReachGarage().Sees(notice));
    phone.Restart();
    EXPECT_FALSE(phone.ReachGarage().Sees(notice));
}

TEST_F(Accounts, NoSecretReachesALogOrAFileThatOthersCanRead) {
    phone.settings.erase("backendAddress");
    phone.Launch().ReachAccountPanel().SignUp().ReachGarage();
    const auto session = NakamaSessionHolder::Session();
    const std::string firstCredential = GuestCredential::Resolve();
    phone.LeaveThrough("account.sign_out").LogIn().ReachGarage();
    // Entries 1 and 2 have to stay the guest credentials: the loop below tells them from the
    // password and tokens by position. Values are taken on both sides of a sign-out, as it may
    // replace them.
    const std::string secrets[] = {
        kPassword,          firstCredential,       GuestCredential::Resolve(),
        session->authToken, session->refreshToken, NakamaSessionHolder::Session()->refreshToken};
    phone.Quit();

    using enum std::filesystem::perms;
    const auto ownerOnly = [](const std::filesystem::path& path) {
        // True only if group and others have no permission bit at all, reading included.
        return (std::filesystem::status(path).permissions() & (group_all | others_all)) == none;
    };
    for (const std::string& secret : secrets) {
        EXPECT_EQ(LogWatcher::Count(secret), 0);
        const bool isCredential = secret == secrets[1] || secret == secrets[2];
        for (const auto& file : std::filesystem::recursive_directory_iterator(phone.DataFolder())) {
            if (!file.is_regular_file() || files::Read(file).find(secret) == std::string::npos) continue;
            // A guest credential may be stored as it is; a password or a token found in any file
            // fails here.
            EXPECT_TRUE(isCredential) << file;
            // Nor may others list or replace the folders that hold it.
            std::filesystem::path path = phone.DataFolder();
            EXPECT_TRUE(ownerOnly(path)) << path;
            // Grows the path by one part at a time. For a file a/b/c it checks a, a/b and then
            // a/b/c, after the data folder itself was checked above.
            for (const auto& name : std::filesystem::relative(file.path(), phone.DataFolder())) {
                EXPECT_TRUE(ownerOnly(path /= name)) << path;
            }
        }
    }
}

// The garage of each backend stays in its own slot: on each change the player finds the one that is that server's.
TEST_F(Accounts, EachServerKeepsItsGuestsGarage) {
    // Declared before the process that stores its data there, so the folder is removed after the
    // process has ended.
    const TempFolder otherData;
    const ServerProcess other(otherData.Path());
    const std::string rooms = Loopback(other.RoomsPort());
    const std::string backend = Loopback(other.BackendPort());
    // Dropped so that the address given by the constructor doesn't pin the backend while this test
    // changes it on the Online page.
    phone.settings.erase("backendAddress");
    phone.Launch().ReachAccountPanel().PlayAsGuest().ReachGarage();
    const Garage home = phone.Furnish(3, "FF4000", "Amal", 1500);

    phone.EnterServers(rooms, "").Restarted().ReachGarage();
    EXPECT_EQ(Garage::Now(), home) << "another room server alone";

    phone.EnterServers(rooms, backend).AwaitSight("online.backend_change").Tap("common.cancel");
    // Cancelling must neither restart the game nor, as the next check shows, save the new address.
    EXPECT_FALSE(Application::IsRestarting());
    EXPECT_EQ(Settings::Load(phone.DataFolder() / "settings.json").backendAddress, "");

    // A backend that does not let the device in sends it back, rather than to an account panel for good.
    const FakeHttpServer refusing([](const std::string&) { return HttpAnswer(503, "{}"); });
    phone.EnterServers(rooms, Loopback(refusing.Port())).Restarted();
    // The game has to ask for this second restart by itself, after the refusal.
    phone.Await("the way back", [] { return Application::IsRestarting(); });
    phone.Restart();
    phone.ReachGarage().AwaitSight("server.backend_refused");
    EXPECT_EQ(Garage::Now(), home);
    // Only the backend address is taken back; the room server entered with it stays.
    EXPECT_EQ(Settings::Load(phone.DataFolder() / "settings.json").roomsAddress, rooms);
    phone.Tap("common.ok");
    phone.EnterServers(rooms, backend).Restarted().ReachGarageUnasked();
    Garage away = Garage::Now();
    // A different id, just car 0 and a generated name show a new guest, with nothing carried over
    // from the home garage.
    EXPECT_NE(away.userId, home.userId);
    EXPECT_THAT(away.cars, ElementsAre(0));
    EXPECT_THAT(away.name, MatchesRegex("guest[0-9]{5,6}"));
    phone.DriveAndReturn();
    away = phone.Furnish(5, "00A0FF", "Away", 300);
    phone.Restart();
    phone.ReachGarage();
    EXPECT_EQ(Garage::Now(), away);

    // The second round shows that coming back didn't overwrite either slot. The plain restart in
    // between checks the stored garage, not just the one loaded by the change.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        phone.EnterServers("", "").Restarted().ReachGarageUnasked();
        EXPECT_EQ(Garage::Now(), home);
        phone.Restart();
        phone.ReachGarage();
        EXPECT_EQ(Garage::Now(), home);
        phone.EnterServers(rooms, backend).Restarted().ReachGarageUnasked();
        EXPECT_EQ(Garage::Now(), away);
    }
}

TEST_F(Accounts, EachServerKeepsItsAccountsGarage) {
    const TempFolder otherData;
    const ServerProcess other(otherData.Path());
    const std::string rooms = Loopback(other.RoomsPort());
    // The account lives on the fixture's backend behind the proxy, so its address has to be typed
    // in to get back to it.
    const std::string home = Loopback(server.ProxyPort());
    phone.Launch().ReachAccountPanel().SignUp().ReachGarage();
    // Done after the launch, so the sign-up still goes to the fixture's server while later
    // restarts follow the address entered on screen.
    phone.settings.erase("backendAddress");
    const Garage account = phone.Furnish(4, "30FF30", "Amal", 2500);
    ExpectCloudToCatchUp(phone);

    phone.EnterServers(rooms, Loopback(other.BackendPort())).Restarted().ReachGarageUnasked();
    Garage away = Garage::Now();
    EXPECT_NE(away.userId, account.userId);
    EXPECT_THAT(away.cars, ElementsAre(0));
    phone.DriveAndReturn();
    away = phone.Furnish(2, "101010", "Away", 40);
    phone.Restart();
    phone.ReachGarage();
    EXPECT_EQ(Garage::Now(), away);

    phone.EnterServers("", home).Restarted().ReachGarageUnasked();
    EXPECT_EQ(Garage::Now(), account);
    phone.OpenAccountSettings().AwaitSight(kEmail);
    phone.Restart();
    phone.ReachGarage();
    EXPECT_EQ(Garage::Now(), account);
    // Reads the fixture's server with the current session, so it also shows that the session
    // belongs to that backend again.
    EXPECT_EQ(CloudCopy().progress.coins, account.coins);
}

// A backend that has lost the account, as one whose database was replaced, refuses its session: the garage stays the
// account's, and saves go on until the player is asked to sign in again at the next start.
TEST_F(Accounts, ARefusedSessionKeepsItsGarage) {
    phone.Launch().ReachAccountPanel().SignUp().ReachGarage();
    const Garage account = phone.Furnish(4, "30FF30", "Amal", 2500);
    ExpectCloudToCatchUp(phone);
    phone.Quit();
    // The file is moved while the server is down; it then starts on a new database that doesn't
    // know the account.
    server.Stop();
    const auto database = server.DataFolder() / "backend.sqlite";
    std::filesystem::rename(database, server.DataFolder() / "kept.sqlite");
    server.Start();

    phone.Launch().ReachGarage();
    EXPECT_EQ(Garage::Now(), account);
    EXPECT_TRUE(NakamaSessionHolder::IsSessionRefused());
    phone.DriveAndReturn().Earn(15).RunFor(DataHandler::Instance()->saveDuration);
    const Garage later = Garage::Now();
    EXPECT_GE(later.coins, account.coins + 15);
    // The first text is an extension of the second, so equal counts mean that each logged line
    // about a local save reports a completed one.
    EXPECT_EQ(LogWatcher::Count("Local Save Completed"), LogWatcher::Count("Local Save"));
    phone.Quit();

    server.Stop();
    std::filesystem::rename(server.DataFolder() / "kept.sqlite", database);
    server.Start();
    phone.Launch().ReachAccountPanel().LogIn().ReachGarage();
    // With the account back, the login must keep what was earned while the session was refused,
    // not fall back to the older cloud copy.
    EXPECT_EQ(Garage::Now(), later);
}

// The parameter is the language code tapped on the language panel.
class SignInErrorTexts : public Accounts, public WithParamInterface<const char*> {};

TEST_P(SignInErrorTexts, EachMistakeHasItsOwn) {
    LogWatcher::AllowError("[Authentication]");
    Register(kEmail, "amal");
    phone.Launch().ReachAccountPanel(GetParam());
    // Each address breaks the form in its own way, from a domain without a dot to a space inside
    // the name.
    for (const char* address : {"a@b", "@b.c", "a@.c", "a@b.", "a@@b.c", "a b@c.d"}) {
        phone.LogIn(address).ExpectError("auth.invalid_email");
    }
    EXPECT_TRUE(phone.Sees("Email/Warning"));
    phone.LogIn(kEmail, "seven77").ExpectError("auth.password_min");
    // The spaces around the address are trimmed: it passes the form check and gets as far as an
    // unknown account.
    phone.LogIn(" a@b.c ").ExpectError("auth.account_not_found");
    // Eight characters satisfy the minimum that seven missed above, so this password is judged by
    // the server.
    phone.LogIn(kEmail, "eight888").ExpectError("auth.wrong_password");
    EXPECT_TRUE(phone.Sees("Password/Warning") && !phone.Sees("Email/Warning"));
    // The same correct login meets three faults, and each must give its own text. ServerDies is
    // left out, as it would need the server started again.
    for (const auto& [fault, key] : {std::pair{ServerError, "auth.server_error"},
                                     {BadRequest, "auth.password_invalid"},
                                     {AnswerLost, "auth.offline"}}) {
        server.FailNext("POST", fault);
        phone.LogIn().ExpectError(key);
    }

    phone.Tap("Back");
    phone.SignUp("badr", "b@example.com", kPassword, "other").ExpectError("auth.password_mismatch");
    phone.SignUp(" ", "b@example.com").ExpectError("auth.username_required");
    const auto tint = [&](std::string_view field) {
        return scene::FindObject(field)->Get<InputField>()->background->color;
    };
    // The account was registered as amal, so this shows that names are compared without regard to
    // case.
    phone.SignUp("AMAL", "b@example.com").ExpectError("auth.username_unavailable");
    EXPECT_NE(tint("Username"), tint("Email"));
    phone.SignUp("badr").ExpectError("auth.email_in_use");
    // The name is free this time, so the mark that set the username field apart after the last
    // attempt must be gone.
    EXPECT_EQ(tint("Username"), tint("Email"));
    // The answer is the same whether the password matches the existing account, as above, or not,
    // as here.
    phone.SignUp("badr", kEmail, "another-password").ExpectError("auth.email_in_use");
    EXPECT_FALSE(NakamaSessionHolder::Session());
}

// The language code becomes the end of the test's name. GoogleTest accepts only letters, digits
// and underscores there, so a code such as en-GB would need converting.
INSTANTIATE_TEST_SUITE_P(, SignInErrorTexts, Values("en", "ar"), [](const auto& info) { return info.param; });

}  // namespace
