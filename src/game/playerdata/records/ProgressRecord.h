#pragma once

#include <string_view>

#include "game/playerdata/records/PlayerData.h"

/// How far a player has come in the thirty-day reward calendar.
struct RamadanProgress {
    int ramadanCurrentDay = 1;
    int64_t ramadanLastClaimTicks = 0;  ///< UTC; 0 for never
    std::vector<int> ramadanClaimedDays;
    bool ramadanWelcomeClaimed = false;

    static void Fields(auto& self, auto&& field) {
        field("ramadanCurrentDay", self.ramadanCurrentDay);
        field("ramadanLastClaimTicks", self.ramadanLastClaimTicks);
        field("ramadanClaimedDays", self.ramadanClaimedDays);
        field("ramadanWelcomeClaimed", self.ramadanWelcomeClaimed);
    }
};

/// Everything about the player that is held in memory: `DataHandler::DATA`.
struct ProgressRecord : RamadanProgress {
    static constexpr int kCarCount = 27;

    std::string email;     ///< stays on this device
    bool isGuest = false;  ///< a guest account, or signed out
    bool loggedIn = false;
    int CurrentCar = 0;        ///< catalogue index; from a save, so not necessarily within the catalogue
    int graphicsSettings = 1;  ///< saved for the device, not the account
    int texturesSettings = 2;  ///< saved for the device, not the account
    ProfileData profileData;
    PlayerData playerData;

    ProgressRecord();

    /// The factory paint of a car, as six hexadecimal digits.
    static std::string_view DefaultCarColor(int car);

    /// Gives every car, up to the current one, its colours and its tuning entry.
    void MigrateCarColorLists();

    static void Fields(auto& self, auto&& field) {
        RamadanProgress::Fields(self, field);
        field("email", self.email);
        field("isGuest", self.isGuest);
        field("loggedIn", self.loggedIn);
        field("CurrentCar", self.CurrentCar);
        field("graphicsSettings", self.graphicsSettings);
        field("texturesSettings", self.texturesSettings);
        field("profileData", self.profileData);
        field("playerData", self.playerData);
    }
};
