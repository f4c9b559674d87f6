#pragma once

#include "engine/scene/Component.h"

class Effects;
namespace rooms {
class View;
struct Caller;
}  // namespace rooms

/// The four light switches of a car, worked from the driving HUD. Offline they go straight to the car's `Effects`;
/// in a room the owner sends each change to every client, the late ones included, and each applies it to its copy.
class CarLightController : public Component {
public:
    static constexpr const char* kHeadlightsCall = "RpcSetHeadlights";
    static constexpr const char* kLeftCall = "RpcSetLeft";
    static constexpr const char* kRightCall = "RpcSetRight";
    static constexpr const char* kHazardCall = "RpcSetHazard";

    Ref<Effects> effects;  ///< found below the car when empty
    bool headlightsOn = false;
    bool leftOn = false;
    bool rightOn = false;
    bool hazardOn = false;

    /// The online flag is on, and the car's room client is connected and in a room.
    bool IsMultiplayerMode() const;

    void ToggleHeadlights();
    void ToggleLeftSignal();
    void ToggleRightSignal();
    void ToggleHazard();

    void RpcSetHeadlights(const rooms::Caller& caller, bool on);
    void RpcSetLeft(const rooms::Caller& caller, bool on);
    void RpcSetRight(const rooms::Caller& caller, bool on);
    void RpcSetHazard(const rooms::Caller& caller, bool on);

    void ApplyStatesToEffects();

private:
    void OnCreate() override;
    void OnStart() override;

    void FindEffects();
    /// In a room, whether this client may send: it owns the car.
    bool OwnsView() const;
    void Send(const char* call, bool on);

    Ref<rooms::View> view;
};
