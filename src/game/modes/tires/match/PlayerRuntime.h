#pragma once

#include "engine/scene/Component.h"

class GameNetworkManager;
namespace Durvane {
class Vehicle;
}

/// Opens the car's controls at GO! and closes them at the end of the match. Outside the match the stage is held
/// shut, so that whatever else switches it on (a refill, getting back in) moves nothing.
class PlayerRuntime : public Component {
public:
    void EnableLocalInput(bool enabled);
    void HandleMatchStarted() { EnableLocalInput(_local); }
    void HandleMatchEnded() { StopInput(); }

    /// Switches the input stage off, holds it until GO!, and lets go of every pedal and the wheel.
    void StopInput();

private:
    void OnStart() override;
    void OnDestroy() override;
    bool _local = false;
    Ref<Durvane::Vehicle> _vehicle;
    Ref<GameNetworkManager> _manager;
    bool _eventsSubscribed = false;
};
