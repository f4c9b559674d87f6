#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "support/TempFolder.h"
#include "support/UiDriver.h"

class Game;

/// What a test's player has before reaching the garage. What is not given stays as it is.
struct StartingProgress {
    std::optional<int> coins;
    std::optional<int> gold;
    std::optional<int> keys;
    std::optional<int> xp;   ///< with the levels that it reaches claimed
    std::optional<int> car;  ///< owned and in use
};

/// Plays the real game, headless, on a temporary data folder. What cannot be done throws, which fails the test.
class GameDriver : public UiDriver {
public:
    /// Written into settings.json at each launch: each member's name, and its value as JSON text.
    /// No test may ask a public time server. Only rewarded ads fill unless a test sets "standInAds"; see `WatchAd`.
    std::map<std::string, std::string> settings{{"timeServers", "[]"}};

    /// The language that the player chose earlier, "en" or "ar"; empty for a player who has not chosen yet.
    std::string language;

    /// Off, the consent form comes up as on a player's first start.
    bool givesConsent = true;

    /// Once `AwaitQuietGarage` has dismissed the daily rent popup, it is dismissed again on each new day, so that a
    /// test that runs through midnight meets no popup it did not ask for. Off for a test of the popup.
    bool keepsRentPopupAway = true;

    /// The game's argument at each launch, such as "skarvel://ramadan".
    std::string launchLink;

    GameDriver();

    /// Plays on a data folder that outlasts the driver.
    explicit GameDriver(std::filesystem::path dataFolder);
    ~GameDriver() override;

    /// Launches the game, as a player does.
    void Start();
    void Quit();

    /// Quits and launches again on the same data folder.
    void Restart();

    /// After a launch: steps until a user is signed in and the splash screen is about to leave. Without a stored
    /// session that is a guest of the real backend, signed in without the splash screen's waits and panels.
    void SignInAsGuest();

    /// Launches the game, or relaunches it, and steps to the main menu with no popup due. The player is a guest, or
    /// whoever was signed in.
    void StartInGarage(const StartingProgress& progress = {});

    /// Steps until the garage, which must not have loaded yet, is open with no popup over it.
    void AwaitQuietGarage();

    /// From the main menu, taps through to a drive: `Drive("mode.traffic", "City")`.
    void Drive(std::string_view modeKey = "mode.solo", std::string_view map = "AlFurousiya");

    /// After a drive was ended: steps until the main menu shows, and closes the new-car popup and the level-up panel
    /// if they are due.
    void ReturnToGarage();

    /// Ends a drive from the pause menu, goes on from its results and returns to the garage.
    void EndDrive();

    /// Steps until `sceneKey` is the current scene and has started.
    void AwaitScene(std::string_view sceneKey);

    /// Goes through the notice and the ad that have just been asked for. Leaving early earns nothing.
    void WatchAd(bool toTheEnd = true);

    /// Steps until `button` can be tapped, as it can once its ad is ready, taps it and watches the ad to the end.
    void WatchAdFrom(std::string_view button);

    /// The signed-in player's save as the backend keeps it; empty when there is none.
    static std::string CloudSave();

    Application& GetApplication() override;
    const std::filesystem::path& DataFolder() const { return dataFolder; }

protected:
    void BeforeFrame() override;

private:
    void DismissRentPopupToday();

    std::string rentPopupDismissedDay;  ///< empty until the garage was quietened
    TempFolder folder;
    std::filesystem::path dataFolder = folder.Path();
    std::unique_ptr<Game> game;
};
