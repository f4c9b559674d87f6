#pragma once

#include "engine/scene/Component.h"

class GameNetworkManager;
namespace Durvane {
class Vehicle;
}

/// Opens the car's controls at GO! and closes them at the end of the match. Outside the match they stay shut,
/// whatever else would switch them on.
class PlayerRuntime : public Component {
public:
    /// Ahead of the simulation, so that a stage switched on elsewhere never acts for a step.
    int Priority() const override { return -110; }

    void EnableLocalInput(bool enabled);
    void HandleMatchStarted() { EnableLocalInput(_local); }
    void HandleMatchEnded() { StopInput(); }

    /// Switches the input stage off and lets go of every pedal and the wheel.
    void StopInput();

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnFixedUpdate() override { HoldOutsideMatch(); }
    void OnUpdate() override { HoldOutsideMatch(); }

    void HoldOutsideMatch();

    bool _local = false;
    Ref<Durvane::Vehicle> _vehicle;
    Ref<GameNetworkManager> _manager;
    bool _eventsSubscribed = false;
};
