#pragma once

#include "game/playerdata/records/CarsPlateData.h"
#include "game/playerdata/records/CarsRentalData.h"
#include "game/playerdata/records/CarsRimData.h"
#include "game/playerdata/records/CustomDecalsData.h"
#include "game/playerdata/records/CustomDictionary.h"
#include "game/playerdata/records/EngineUpgradeSaveData.h"
#include "game/playerdata/records/PlayCounts.h"
#include "game/playerdata/records/ProfileData.h"
#include "game/playerdata/records/TandemProgressData.h"
#include "game/playerdata/records/TuningData.h"

/// What a player has earned, bought and set up. `Fields` lists the saved members under their names in the file.
struct PlayerProgress {
    int playerAvatarIndex = 0;
    int playerFrameIndex = 0;
    std::string playerName;
    std::string playerID;  ///< the owner of the save slot
    int location = 0;      ///< index in the country table
    std::vector<int> topMedals;
    int favouriteCar = 0;
    int favouriteMap = 0;
    std::vector<RecentAchievement> recentAchievements;  ///< newest first
    int coins = 0;
    int gold = 0;
    int freeReplayCount = 1;
    int freeDroneCount = 1;
    float XP = 0.f;  ///< may be beyond any int: see `WholeXP`
    int keys = 0;
    PlayerStats playerStats;
    Plugins::Scripts::CustomDictionary carDecals;
    std::vector<std::string> carColors;         ///< six hexadecimal digits, by car index
    std::vector<std::string> carDefaultColors;  ///< the factory colours, in the same form
    float music = 0.8f;                         ///< volume, 0 to 1
    float sfx = 0.8f;                           ///< volume, 0 to 1
    std::string musicKey = "set.music";
    std::string sfxKey = "set.sfx";
    CarsRimData carsRims;
    std::vector<int> unlockedCars = {0};
    int selectedCarId = -1;  ///< -1, or the current car
    std::vector<int> plates;
    int currentPlate = -1;     ///< from before each car had its own
    bool isEmptyPlate = true;  ///< from before each car had its own
    int currentLevel = 0;
    std::vector<int> claimedLevels = {0};
    PlayCounts carPlayCount;
    EngineUpgradeSaveData engineUpgrades;
    CarsPlateData carsPlates;
    std::map<int, TuningData> tuningData;  ///< by car index
    CustomDecalsData _CustomDecalData;
    TandemMode::TandemProgressData tandemProgress;
    CarsRentalData carsRental;
    std::string lastCarRentalDayUtc;  ///< "yyyy-MM-dd"; empty for never
    int lastCarRentalCarId = -1;

    /// `XP` cut to a whole number within the range of int. Use it instead of a cast.
    int WholeXP() const;

    static void Fields(auto& self, auto&& field) {
        field("playerAvatarIndex", self.playerAvatarIndex);
        field("playerFrameIndex", self.playerFrameIndex);
        field("playerName", self.playerName);
        field("playerID", self.playerID);
        field("location", self.location);
        field("topMedals", self.topMedals);
        field("favouriteCar", self.favouriteCar);
        field("favouriteMap", self.favouriteMap);
        field("recentAchievements", self.recentAchievements);
        field("coins", self.coins);
        field("gold", self.gold);
        field("freeReplayCount", self.freeReplayCount);
        field("freeDroneCount", self.freeDroneCount);
        field("XP", self.XP);
        field("keys", self.keys);
        field("playerStats", self.playerStats);
        field("carDecals", self.carDecals);
        field("carColors", self.carColors);
        field("carDefaultColors", self.carDefaultColors);
        field("music", self.music);
        field("sfx", self.sfx);
        field("musicKey", self.musicKey);
        field("sfxKey", self.sfxKey);
        field("carsRims", self.carsRims);
        field("unlockedCars", self.unlockedCars);
        field("selectedCarId", self.selectedCarId);
        field("plates", self.plates);
        field("currentPlate", self.currentPlate);
        field("isEmptyPlate", self.isEmptyPlate);
        field("currentLevel", self.currentLevel);
        field("claimedLevels", self.claimedLevels);
        field("carPlayCount", self.carPlayCount);
        field("engineUpgrades", self.engineUpgrades);
        field("carsPlates", self.carsPlates);
        field("tuningData", self.tuningData);
        field("_CustomDecalData", self._CustomDecalData);
        field("tandemProgress", self.tandemProgress);
        field("carsRental", self.carsRental);
        field("lastCarRentalDayUtc", self.lastCarRentalDayUtc);
        field("lastCarRentalCarId", self.lastCarRentalCarId);
    }
};

struct PlayerData : PlayerProgress {
    int64_t progressVersion = 0;  ///< counts saved changes; the save slot raises it

    static void Fields(auto& self, auto&& field) {
        PlayerProgress::Fields(self, field);
        field("progressVersion", self.progressVersion);
    }
};
