#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/playerdata/records/PlayerData.h"

/// The backend object in which other players see an account's `ProfileData`.
namespace PublicProfile {

inline constexpr char kCollection[] = "PublicData";
inline constexpr char kKey[] = "ProfileData";

ProfileData From(const PlayerProgress& progress, const std::string& userId);

/// Replaces the signed-in user's object. Fails with a BackendError.
Task<> WriteAsync(ProfileData profile);

/// Takes the signed-in user's object, when there is one, into the active record. A failure is logged.
Task<bool> AdoptAsync();

}  // namespace PublicProfile
