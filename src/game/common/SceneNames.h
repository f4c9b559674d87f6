#pragma once

/// The keys of the scenes. A driving scene's key is its map's name followed by its mode's suffix.
namespace SceneNames {

inline constexpr const char* kBoot = "Boot";
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kGarage = "Garage";
inline constexpr const char* kFreeRoam = "FreeRoam";  ///< that of whichever map was chosen
inline constexpr const char* kRoleplay = "Roleplay";  ///< the "map" of the roleplay rooms, which is the City

}  // namespace SceneNames
