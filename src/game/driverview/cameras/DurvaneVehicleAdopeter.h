#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"

class Renderer;
class RigidBody;
namespace Durvane {
class Vehicle;
}

/// What the cameras may know of a car. Without a vehicle, everything reads zero.
class IDurvaneVehicle {
public:
    /// Negative while backing up.
    virtual float speedKph() const = 0;
    virtual int currenGear() const = 0;
    bool isShiftting() const { return isChanging(); }
    virtual float engineRpm() const = 0;
    virtual float RpmLimiter() const = 0;
    virtual float throttle() const = 0;
    virtual bool handBreak() const = 0;
    /// Both keep their vertical part.
    virtual Vec3 velocityXZ() const = 0;
    virtual Vec3 forwardXZ() const = 0;
    virtual bool isChanging() const = 0;
    virtual float SteeringFinalInput() const = 0;
    virtual ::RigidBody* RigidBody() const = 0;
    /// The driver's request, whereas `handBreak` is the car's state.
    virtual bool Handbreak() const = 0;

protected:
    ~IDurvaneVehicle() = default;
};

/// A car as the cameras see it: its figures, the anchors of the views from inside, and what would block them.
class DurvaneVehicleAdopeter final : public Component, public IDurvaneVehicle {
public:
    Ref<Durvane::Vehicle> car;       ///< found when not set
    Ref<Object> interiorCameraHead;  ///< found by its name when not set
    std::vector<Ref<Renderer>> interiorCameraHiddenRenderers;
    bool autoFindInteriorHiddenRenderers = true;  ///< those below the head, when none are given
    Ref<Object> dashboardCam;

    float speedKph() const override;
    int currenGear() const override;
    float engineRpm() const override;
    float RpmLimiter() const override;
    float throttle() const override;
    bool handBreak() const override;
    Vec3 velocityXZ() const override;
    Vec3 forwardXZ() const override;
    bool isChanging() const override;
    float SteeringFinalInput() const override;
    ::RigidBody* RigidBody() const override;
    bool Handbreak() const override;

    Durvane::Vehicle* Car();
    Object* InteriorCameraHead();
    std::optional<Pose> TryGetInteriorCameraPose();
    std::optional<Pose> TryGetDashboardCameraPose() const;
    /// A renderer that was off before it was hidden stays off.
    void SetInteriorCameraRenderersHidden(bool hidden);

private:
    struct RendererState {
        Ref<::Renderer> Renderer;
        bool ForceRenderingOff = false;
    };

    void OnEnable() override;
    void OnDisable() override;
    bool ResolveVehicle();
    void FindRenderersToHide();

    std::vector<RendererState> interiorRendererStates;  ///< empty unless they are hidden
};
