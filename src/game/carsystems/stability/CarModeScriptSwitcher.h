#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

enum class LobbyGameMode { Solo = 0, Traffic = 1, Multiplayer = 2, TireChallenge = 3, Tandem = 4 };

std::string_view NameOf(LobbyGameMode mode);

/// Turns parts of a car on or off by the play mode, from profiles that the template sets up. It acts each time it is
/// enabled, and never undoes a profile.
class CarModeScriptSwitcher : public Component {
public:
    struct ModeProfile {
        std::string profileName;  ///< descriptive
        LobbyGameMode mode = LobbyGameMode::Solo;
        std::vector<Ref<Component>> enableBehaviours;
        std::vector<Ref<Component>> disableBehaviours;
        std::vector<Ref<Object>> enableObjects;
        std::vector<Ref<Object>> disableObjects;
    };

    bool applyOnEnable = true;
    std::vector<ModeProfile> profiles;

    /// The first profile of the current mode applies; without one a warning is logged and nothing changes.
    void ApplyNow();
    LobbyGameMode CurrentMode() const { return currentMode; }

private:
    void OnEnable() override;

    LobbyGameMode currentMode = LobbyGameMode::Solo;
};
