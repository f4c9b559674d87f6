#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class MiniMapController;
class MiniMapTrackable;
class ModeUIManager;
class NetworkCharacterSync;
class RigidBody;
namespace Durvane {
class Vehicle;
}
namespace rooms {
struct Caller;
class View;
}  // namespace rooms

/// Lets the player of this car get out when it is slow and upright, and back in within a few metres of it. Other
/// players' copies of the car hear of it through two buffered calls, so that late joiners see it too.
class CarEnterExitController : public Component {
public:
    Ref<Durvane::Vehicle> _vehicle;
    Ref<Object> tpsCharacter;  ///< set by the manager
    Ref<Object> tpsCamera;
    Ref<Object> seatedCharacter;      ///< the driver in the seat
    Ref<Object> exitPoint;            ///< 2 m to the car's right without one
    float interactionDistance = 3.f;  ///< m from the car's origin
    float maxExitSpeedKMH = 5.f;
    float maxExitTiltAngle = 45.f;  ///< degrees
    bool isPlayerInCar = true;
    Ref<ModeUIManager> uiManager;
    Ref<MiniMapTrackable> carMiniMapTrackable;
    Sprite parkedCarIcon;
    Ref<MiniMapController> _miniMapController;

    /// Outside a room, and in one for the own car.
    bool IsLocalCar() const;
    /// Whether the exit and enter buttons would act now.
    bool CanExit() const;
    bool CanEnter() const;

    void EnterCar();
    void ExitCar();
    void SetMode(bool inCar, bool setCarCamera);
    void InitializeController();

    /// Only from the car's owner.
    void RPC_RemoteEnterCar(const rooms::Caller& caller);
    void RPC_RemoteExitCar(const rooms::Caller& caller, const Vec3& position, const Quat& rotation);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    bool IsOnline() const;
    float TiltAngle() const;
    Pose ExitPose() const;
    void CentreMiniMapOn(Object& object, RigidBody* body);

    Ref<rooms::View> view;
    Ref<NetworkCharacterSync> _networkSync;
    bool seatSetByCall = false;  ///< on other players' copies
};
