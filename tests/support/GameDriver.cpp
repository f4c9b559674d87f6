/*
 * Launches a game inside the test's own process and steers it through its menus by stepping
 * frames, tapping named elements and waiting for conditions. A launch merges the test's settings
 * into settings.json before the game object is built. The larger moves rest on the smaller ones:
 * to start in the garage it relaunches, signs in, edits the player's record in memory, saves it
 * and then waits for the scene. The data folder carries progress from one launch to the next,
 * while the game object lives only between a start and a quit.
 */
#include "support/GameDriver.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "content/economy/EconomyTables.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneLoad.h"
#include "game/accounts/Authentication.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/signin/SplashManager.h"
#include "game/economy/rental/DailyRentPopupController.h"
#include "game/economy/time/FireBaseTimers.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/envelope/SaveEnvelopeV2.h"
#include "net/ads/LocalConsent.h"
#include "net/backend/Client.h"
#include "support/TestBackend.h"

GameDriver::GameDriver() = default;

GameDriver::GameDriver(std::filesystem::path dataFolder) : dataFolder(std::move(dataFolder)) {}

GameDriver::~GameDriver() = default;

void GameDriver::Start() {
    // What the game itself wrote there stays, unless the test sets the same member.
    const std::filesystem::path file = dataFolder / "settings.json";
    auto json = nlohmann::ordered_json::parse(files::ReadIfPresent(file).value_or("{}"));
    // Each value goes through the JSON parser, so a text needs quotes of its own inside the
    // string; a bare word throws here, before the game is launched.
    for (const auto& [name, value] : settings) json[name] = nlohmann::ordered_json::parse(value);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the game is built.
    std::ofstream(file) << json.dump();
    game =
        std::make_unique<Game>(ApplicationOptions{.dataFolder = dataFolder, .headless = true, .launchLink = launchLink},
                               backend::PasswordCost::Minimal());
    // A language already in the preferences wins, so a relaunch does not undo a choice that was
    // made in the game.
    if (!language.empty() && !Preferences::Has("lang")) Preferences::SetString("lang", language);
    if (givesConsent) ads::LocalConsent::Answer(true);
}

void GameDriver::Quit() {
    game.reset();
}

void GameDriver::Restart() {
    // Start builds the new game before its assignment would destroy the old one, so the old one
    // has to go first. With no game running this does nothing.
    Quit();
    Start();
}

void GameDriver::SignInAsGuest() {
    Await("the splash screen", [] { return Authentication::Instance() != nullptr; });
    const Ref<SplashManager> splash = Authentication::Instance()->splashManager;
    splash->splashDuration = 0;
    const auto signedIn = [] { return DataHandler::Instance()->BootstrapCompleted(); };
    // Two outcomes end this wait: a stored session completes the bootstrap, or the language panel
    // shows that there is none and the guest's steps below are needed.
    Await("the stored session", [&] { return signedIn() || splash->LanguagePanel->IsActive(); });
    if (signedIn()) return;
    splash->AcceptPolicyWarning();
    splash->OnGuestConfirmOK();
    Await("a guest session", signedIn);
}

void GameDriver::StartInGarage(const StartingProgress& progress) {
    Restart();
    SignInAsGuest();

    ProgressRecord& record = *DataHandler::Instance()->inGameData;
    PlayerData& player = record.playerData;
    player.coins = progress.coins.value_or(player.coins);
    player.gold = progress.gold.value_or(player.gold);
    player.keys = progress.keys.value_or(player.keys);
    if (progress.xp) {
        // A player with this much XP has claimed the levels that it reaches.
        player.XP = static_cast<float>(*progress.xp);
        player.claimedLevels = economy::Levels()->GetLevelsToUnlockByXP(*progress.xp);
        // The last claimed level becomes the current one, which needs the list for this XP to hold
        // at least one level.
        player.currentLevel = player.claimedLevels.back();
    }
    if (progress.car) {
        record.CurrentCar = player.selectedCarId = *progress.car;
        if (!std::ranges::count(player.unlockedCars, *progress.car)) player.unlockedCars.push_back(*progress.car);
    }
    DataHandler::Instance()->SaveData();
    AwaitQuietGarage();
}

void GameDriver::DismissRentPopupToday() {
    rentPopupDismissedDay = FireBaseTimers::GetServerTimeUtcNow().DayKey();
    Preferences::SetString(DailyRentPopupController::kDismissedDayKey, rentPopupDismissedDay);
}

void GameDriver::BeforeFrame() {
    if (!keepsRentPopupAway || rentPopupDismissedDay.empty()) return;
    // The remembered day is compared before each frame, so the dismissal is renewed in the first
    // frame after the server's day changes.
    if (FireBaseTimers::GetServerTimeUtcNow().DayKey() != rentPopupDismissedDay) DismissRentPopupToday();
}

void GameDriver::AwaitQuietGarage() {
    constexpr int kVisitBeforeAQuietOne = 3;
    Preferences::SetInt("GarageOpenCount", kVisitBeforeAQuietOne);
    DismissRentPopupToday();
    // The Ramadan calendar opens itself once a run while a day is ready: as if that had been seen already.
    Await("the data store", [] { return DataHandler::Instance() != nullptr; });
    DataHandler::Instance()->ramadanRewardsShown = true;
    AwaitScene(SceneNames::kGarage);
    if (Sees("Rewards Window")) {
        Await("the rewards window's load", [this] { return !Sees("Wait Popup"); });
        Tap("Rewards Window/Close");
        if (Sees("New Car Popup")) Tap("New Car Popup/Close");
    }
}

void GameDriver::Drive(std::string_view modeKey, std::string_view map) {
    Tap("Play");
    if (!Sees(modeKey)) Tap("mode.challenges");
    Tap(modeKey);
    if (Sees("Investigation/map.title")) Tap("Investigation/map.title");
    Tap(map).Tap("Drive");
    // The scene's name only has to begin with the map's key, so a longer name with a suffix
    // matches too.
    Await("a drive", [&] { return scene::Name().starts_with(map) && !Sees("Loading Overlay"); });
}

void GameDriver::ReturnToGarage() {
    Await("the garage", [this] { return scene::Name() == SceneNames::kGarage && !Sees("Loading Overlay"); });
    if (Sees("New Car Popup")) Tap("New Car Popup/Close");
    if (Sees("Level Up")) Tap("Level Up/Close");
}

void GameDriver::EndDrive() {
    Tap("pause").Tap("pause.end");
    AwaitSight("Results/Continue").Tap("Results/Continue");
    ReturnToGarage();
}

void GameDriver::WatchAdFrom(std::string_view button) {
    Await("a ready ad", [&] { return CanTap(button); });
    Tap(button);
    WatchAd();
}

std::string GameDriver::CloudSave() {
    const auto stored = Finish(NakamaSessionHolder::NakamaClient()->ReadObject(
        NakamaSessionHolder::Session(),
        {SaveEnvelopeV2::CollectionName, SaveEnvelopeV2::KeyName, NakamaSessionHolder::UserId()}));
    return stored ? stored->value : "";
}

void GameDriver::AwaitScene(std::string_view sceneKey) {
    // The formatted text is a temporary that lives until the whole statement ends, so the pointer
    // stays valid throughout the wait.
    Await(fmt::format("the scene {}", sceneKey).c_str(), [sceneKey] { return scene::Name() == sceneKey; });
    Step();
}

void GameDriver::WatchAd(bool toTheEnd) {
    constexpr double kNoticeTime = 1.6;  ///< s
    Await("an ad", [this] { return Sees("AdLabelOverlay/ContinueButton") || Sees("CloseAd"); });
    if (!Sees("CloseAd")) {
        RunFor(kNoticeTime);
        Tap("AdLabelOverlay/ContinueButton");
    }
    // Both buttons leave the ad, but a full viewing has to wait for "AdDone", while "CloseAd" may
    // be there at once.
    const char* way = toTheEnd ? "AdDone" : "CloseAd";
    AwaitSight(way).Tap(way).Step(3);
}

Application& GameDriver::GetApplication() {
    if (!game) throw std::logic_error("The game is not running.");
    return game->GetApplication();
}
