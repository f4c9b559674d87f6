#pragma once

#include <string>

#include "engine/scene/Component.h"

class Label;
namespace Durvane {
class Vehicle;
}

/// Turns the steering wheel and the two needles inside the cabin with the car, and hides the driver while the
/// dashboard camera looks through his eyes.
class DurvaneInteriorInstruments : public Component {
public:
    enum class LocalAxis { X = 0, Y = 1, Z = 2 };

    Ref<Durvane::Vehicle> vehicle;
    bool autoFindVehicle = true;  ///< on this object, above it, then below it
    Ref<Object> steeringWheel;
    LocalAxis steeringAxis = LocalAxis::Z;
    bool invertSteering = false;
    float steeringMaxDegrees = 450.f;
    float steeringSmooth = 16.f;  ///< 1/s
    Ref<Object> kmhNeedle;
    LocalAxis kmhNeedleAxis = LocalAxis::Z;
    bool invertKmhNeedle = false;
    float kmhAtMaxNeedle = 260.f;  ///< km/h
    float kmhNeedleMinAngle = 0.f;
    float kmhNeedleMaxAngle = -260.f;
    float kmhSmooth = 10.f;  ///< 1/s
    Ref<Label> kmhText;
    std::string kmhTextFormat = "0";  ///< as many places after the point as it has zeros after one
    std::string kmhSuffix = " KMH";
    Ref<Object> rpmNeedle;
    LocalAxis rpmNeedleAxis = LocalAxis::Z;
    bool invertRpmNeedle = false;
    float rpmAtMaxNeedle = 0.f;  ///< 0 for the engine's limit
    float rpmNeedleMinAngle = 0.f;
    float rpmNeedleMaxAngle = -260.f;
    float rpmSmooth = 14.f;  ///< 1/s
    Ref<Object> AvatarGameobject;

    float CurrentSteering() const { return currentSteering; }
    float CurrentKmh() const { return currentKmh; }
    float CurrentRpm() const { return currentRpm; }
    float KmhNeedleAngle() const { return kmhNeedleAngle; }
    float RpmNeedleAngle() const { return rpmNeedleAngle; }
    float GetRpmMax() const;

    void OnDashboardCamera(bool state);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    void ResolveVehicle();
    void CacheRestRotations();
    void ReadDurvaneValues();
    void Targets(float& steering, float& kmh, float& rpm) const;
    void ApplyAngles();
    static void ApplyLocalRotation(Object* part, Quat rest, LocalAxis axis, bool invert, float angle);

    float currentSteering = 0.f;
    float currentKmh = 0.f;
    float currentRpm = 0.f;
    Quat steeringRest{1.f, 0.f, 0.f, 0.f};
    Quat kmhRest{1.f, 0.f, 0.f, 0.f};
    Quat rpmRest{1.f, 0.f, 0.f, 0.f};
    bool hasRestRotations = false;
    float steeringAngle = 0.f;
    float kmhNeedleAngle = 0.f;
    float rpmNeedleAngle = 0.f;
};
