/*
 * Works out the play mode from the global flags and switches a car's components and objects by the
 * first profile for that mode. It runs on enabling if `applyOnEnable` is set, or when `ApplyNow`
 * is called.
 */
#include "game/carsystems/stability/CarModeScriptSwitcher.h"

#include <algorithm>

#include "game/common/PlayMode.h"

std::string_view NameOf(LobbyGameMode mode) {
    // Indexed by the enumerator's value, so the names must stay in the order of `LobbyGameMode`.
    constexpr std::string_view kNames[] = {"Solo", "Traffic", "Multiplayer", "TireChallenge", "Tandem"};
    const auto index = static_cast<size_t>(mode);
    return index < std::size(kNames) ? kNames[index] : "Unknown";
}

void CarModeScriptSwitcher::OnEnable() {
    if (applyOnEnable) ApplyNow();
}

void CarModeScriptSwitcher::ApplyNow() {
    // The order is a priority: with both the multiplayer and the traffic flag set, the mode is
    // Multiplayer. It is stored even if no profile matches.
    currentMode = *PlayMode::isMultiplayer     ? LobbyGameMode::Multiplayer
                  : *PlayMode::isTireChallenge ? LobbyGameMode::TireChallenge
                  : *PlayMode::isTraffic       ? LobbyGameMode::Traffic
                                               : LobbyGameMode::Solo;
    const auto profile = std::ranges::find(profiles, currentMode, &ModeProfile::mode);
    if (profile == profiles.end()) {
        return Log::Warning("[CarModeScriptSwitcher] No profile found for mode {} on {}", NameOf(currentMode),
                            GetObject().name);
    }
    for (const Ref<Component>& behaviour : profile->enableBehaviours) {
        if (behaviour) behaviour->SetEnabled(true);
    }
    // The disable lists come after the enable lists, so an entry in both ends up off.
    for (const Ref<Component>& behaviour : profile->disableBehaviours) {
        if (behaviour) behaviour->SetEnabled(false);
    }
    for (const Ref<Object>& object : profile->enableObjects) {
        if (object) object->SetActive(true);
    }
    for (const Ref<Object>& object : profile->disableObjects) {
        if (object) object->SetActive(false);
    }
}
