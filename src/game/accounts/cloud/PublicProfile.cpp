/*
 * Copies a player's progress into the profile that other accounts can read, and moves that profile
 * to and from the backend. `From` builds the value, `WriteAsync` stores it as JSON under one fixed
 * collection and key, and `AdoptAsync` reads the same object back and hands it to the data store.
 * Both transfers use the session held by `NakamaSessionHolder` when they run.
 */
#include "game/accounts/cloud/PublicProfile.h"

#include "game/accounts/NakamaSessionHolder.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/json/RecordJson.h"
#include "net/backend/Client.h"

namespace PublicProfile {

// The ID is taken from `userId`; `progress.playerID` is not consulted.
ProfileData From(const PlayerProgress& progress, const std::string& userId) {
    return {.XP = progress.WholeXP(),
            .playerName = progress.playerName,
            .playerID = userId,
            .playerAvatarIndex = progress.playerAvatarIndex,
            .playerFrameIndex = progress.playerFrameIndex,
            .location = progress.location,
            .currentLevel = progress.currentLevel,
            .topMedals = progress.topMedals,
            .favouriteCar = progress.favouriteCar,
            .favouriteMap = progress.favouriteMap,
            .recentAchievements = progress.recentAchievements,
            .playerStats = progress.playerStats};
}

Task<> WriteAsync(ProfileData profile) {
    const auto client = NakamaSessionHolder::NakamaClient();
    if (!client) throw backend::BackendError::Unauthenticated("There is no backend client.");
    co_await client->WriteObject(NakamaSessionHolder::Session(), {.collection = kCollection,
                                                                  .key = kKey,
                                                                  .value = RecordJson::Write(profile),
                                                                  .read = backend::Permission::Public});
}

Task<bool> AdoptAsync() {
    // Kept from before the download, because the session may belong to another user by the time
    // the read returns.
    const std::string userId = NakamaSessionHolder::UserId();
    try {
        const auto object = co_await NakamaSessionHolder::NakamaClient()->ReadObject(NakamaSessionHolder::Session(),
                                                                                     {kCollection, kKey, userId});
        // A missing object and a changed user both end in true with nothing saved. If user A's
        // download finishes after B has signed in, A's profile must not land in B's record. False
        // is left for errors.
        if (!object || NakamaSessionHolder::UserId() != userId) co_return true;
        auto profile = RecordJson::Read<ProfileData>(object->value);
        // A stored profile without an ID gets the one it was requested under, so the record is not
        // saved without an owner.
        if (profile.playerID.empty()) profile.playerID = userId;
        DataHandler::Instance()->SaveProfileData(profile);
        co_return true;
    } catch (const std::exception& error) {
        Log::Warning("[ProfileData] Download failed : {}", error.what());
        co_return false;
    }
}

}  // namespace PublicProfile
