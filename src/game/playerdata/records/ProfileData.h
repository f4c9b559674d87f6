/*
 * Defines the public part of a player's progress, along with the statistics and achievement
 * records it is built from. `PlayerProgress` has members of those two types as well, so a change
 * to either reaches both records. Each struct passes its names and members to a visitor through
 * `Fields`.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PlayerStats {
    static constexpr bool kNeverNull = true;

    int longestDriftChain = 0;  ///< m
    int consecutiveDailyLogins = 0;
    // As 0 means never, the epoch day itself cannot stand for a login.
    int64_t lastDailyLoginDay = 0;  ///< days since 1970-01-01; 0 for never
    int goldSpent = 0;
    int carsCollected = 0;
    int highestSkarvelPoints = 0;
    float distanceDriven = 0.f;  ///< km
    int mvpWins = 0;
    int challengesWon = 0;
    int profileLevel = 0;
    int tiresPopped = 0;

    // `self` is deduced, so one list serves both a const record and one being filled. A new member
    // stays invisible to visitors until it is added here.
    static void Fields(auto& self, auto&& field) {
        field("longestDriftChain", self.longestDriftChain);
        field("consecutiveDailyLogins", self.consecutiveDailyLogins);
        field("lastDailyLoginDay", self.lastDailyLoginDay);
        field("goldSpent", self.goldSpent);
        field("carsCollected", self.carsCollected);
        field("highestSkarvelPoints", self.highestSkarvelPoints);
        field("distanceDriven", self.distanceDriven);
        field("mvpWins", self.mvpWins);
        field("challengesWon", self.challengesWon);
        field("profileLevel", self.profileLevel);
        field("tiresPopped", self.tiresPopped);
    }
};

// Stores the texts themselves and no id, so a later change of wording does not reach achievements
// already recorded.
struct RecentAchievement {
    std::string descriptionEN;
    std::string descriptionAR;

    static void Fields(auto& self, auto&& field) {
        field("descriptionEN", self.descriptionEN);
        field("descriptionAR", self.descriptionAR);
    }
};

/// What other players may see.
struct ProfileData {
    // An int here, but a float in `PlayerProgress`, where `WholeXP` gives the value within int
    // range.
    int XP = 0;
    std::string playerName;
    std::string playerID;
    int playerAvatarIndex = 0;
    int playerFrameIndex = 0;
    int location = 0;  ///< index in the country table
    int currentLevel = 0;
    std::vector<int> topMedals;
    int favouriteCar = 0;
    int favouriteMap = 0;
    std::vector<RecentAchievement> recentAchievements;
    PlayerStats playerStats;

    static void Fields(auto& self, auto&& field) {
        field("XP", self.XP);
        field("playerName", self.playerName);
        field("playerID", self.playerID);
        field("playerAvatarIndex", self.playerAvatarIndex);
        field("playerFrameIndex", self.playerFrameIndex);
        field("location", self.location);
        field("currentLevel", self.currentLevel);
        field("topMedals", self.topMedals);
        field("favouriteCar", self.favouriteCar);
        field("favouriteMap", self.favouriteMap);
        field("recentAchievements", self.recentAchievements);
        field("playerStats", self.playerStats);
    }
};
