/*
 * Each late update reads steering, speed and engine revs from the vehicle, maps them to target
 * angles, eases the shown angles towards those and writes them on top of rest rotations captured
 * once. Creation runs the same path without the easing, so the parts begin at their targets. The
 * camera event, subscribed between enable and disable, hides the avatar just on a locally owned
 * car. Unset parts are skipped, and without a vehicle the readings are zero.
 */
#include "game/carsystems/visuals/DurvaneInteriorInstruments.h"

#include <fmt/format.h>

#include "engine/math/Rotation.h"
#include "engine/scene/Time.h"
#include "game/common/EventHandler.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/online/Ownership.h"
#include "game/vehicle/Vehicle.h"

namespace {

constexpr float kDefaultRpmMax = 8000.f;

float Damp(float angle, float target, float smooth, float dt) {
    if (dt <= 0.f || smooth <= 0.f) return target;
    // The exponential makes the easing independent of frame rate: two half steps leave the same
    // gap as one whole step. With a rate of 16 and a step of 1/60 s, about 23% of the gap closes.
    return angle + (target - angle) * math::Clamp01(1.f - std::exp(-smooth * dt));
}

Vec3 AxisOf(DurvaneInteriorInstruments::LocalAxis axis) {
    switch (axis) {
        case DurvaneInteriorInstruments::LocalAxis::X: return math::kRight;
        case DurvaneInteriorInstruments::LocalAxis::Y: return math::kUp;
        default: return math::kForward;
    }
}

// Takes only the number of places from the format: "0.00" has its point at index 1 of 4
// characters, so 4 - 1 - 1 = 2 places; "0" has no point and gives none.
std::string FormatKmh(float kmh, const std::string& format) {
    const size_t point = format.find('.');
    const int places = point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
    return fmt::format("{:.{}f}", kmh, places);
}

}  // namespace

void DurvaneInteriorInstruments::OnCreate() {
    ResolveVehicle();
    // Must come before ApplyAngles, which would otherwise turn the parts from an identity rest.
    CacheRestRotations();
    ReadDurvaneValues();
    Targets(steeringAngle, kmhNeedleAngle, rpmNeedleAngle);
    ApplyAngles();
}

void DurvaneInteriorInstruments::OnEnable() {
    ResolveVehicle();
    CacheRestRotations();
    EventHandler::OnDashboardCamera.Add(*this, &DurvaneInteriorInstruments::OnDashboardCamera);
}

void DurvaneInteriorInstruments::OnDisable() {
    EventHandler::OnDashboardCamera.Remove(*this);
}

void DurvaneInteriorInstruments::OnDashboardCamera(bool state) {
    // The dashboard view is of the player's own car; the others' drivers come and go as their players do.
    if (AvatarGameobject && IsOwnedLocally(*this)) AvatarGameobject->SetActive(!state);
}

void DurvaneInteriorInstruments::ResolveVehicle() {
    if (!autoFindVehicle || vehicle) return;
    vehicle = GetInParent<Durvane::Vehicle>();
    if (!vehicle) vehicle = GetInChildren<Durvane::Vehicle>(Search::IncludeInactive);
}

void DurvaneInteriorInstruments::CacheRestRotations() {
    // Captured once only: on a later enable the parts are already turned, and taking that pose as
    // rest would add the angle twice.
    if (std::exchange(hasRestRotations, true)) return;
    if (steeringWheel) steeringRest = steeringWheel->LocalRotation();
    if (kmhNeedle) kmhRest = kmhNeedle->LocalRotation();
    if (rpmNeedle) rpmRest = rpmNeedle->LocalRotation();
}

void DurvaneInteriorInstruments::ReadDurvaneValues() {
    if (!vehicle) {
        currentSteering = currentKmh = currentRpm = 0.f;
        return;
    }
    currentSteering = std::clamp(vehicle->getNormalizedSteering(), -1.f, 1.f);
    // The sign is dropped, so a negative speed moves the needle the same way as a positive one.
    currentKmh = std::abs(vehicle->getKMHSpeed());
    currentRpm = std::max(vehicle->getEngine().getRpm(), 0.f);
}

float DurvaneInteriorInstruments::GetRpmMax() const {
    if (rpmAtMaxNeedle > 1.f) return rpmAtMaxNeedle;
    if (!vehicle) return kDefaultRpmMax;
    // The floor of 1 keeps the division in Targets from meeting a zero limit.
    return std::max(vehicle->getEngine().getLimitRpm(), 1.f);
}

// With the default settings, 130 km/h is half of 260 and puts the needle at -130 degrees, and a
// steering of 0.5 gives 225 degrees. Readings beyond a dial's maximum are clamped, so the needle
// rests at its end angle.
void DurvaneInteriorInstruments::Targets(float& steering, float& kmh, float& rpm) const {
    steering = currentSteering * steeringMaxDegrees;
    kmh = std::lerp(kmhNeedleMinAngle, kmhNeedleMaxAngle, math::Clamp01(currentKmh / std::max(kmhAtMaxNeedle, 1.f)));
    rpm = std::lerp(rpmNeedleMinAngle, rpmNeedleMaxAngle, math::Clamp01(currentRpm / GetRpmMax()));
}

void DurvaneInteriorInstruments::OnLateUpdate() {
    // Until a vehicle is found the search repeats each frame, so one that appears later is picked
    // up.
    ResolveVehicle();
    ReadDurvaneValues();
    float steering = 0.f, kmh = 0.f, rpm = 0.f;
    Targets(steering, kmh, rpm);
    const float dt = Time::Delta();
    steeringAngle = Damp(steeringAngle, steering, steeringSmooth, dt);
    kmhNeedleAngle = Damp(kmhNeedleAngle, kmh, kmhSmooth, dt);
    rpmNeedleAngle = Damp(rpmNeedleAngle, rpm, rpmSmooth, dt);
    ApplyAngles();
    if (kmhText) {
        const std::string format = kmhTextFormat.empty() ? "0" : kmhTextFormat;
        // The text takes the raw speed, not the eased one, so it can run ahead of the needle.
        LocaleFontSwitcher::ApplyLocalizedText(kmhText, FormatKmh(currentKmh, format) + kmhSuffix);
    }
}

void DurvaneInteriorInstruments::ApplyAngles() {
    ApplyLocalRotation(steeringWheel, steeringRest, steeringAxis, invertSteering, steeringAngle);
    ApplyLocalRotation(kmhNeedle, kmhRest, kmhNeedleAxis, invertKmhNeedle, kmhNeedleAngle);
    ApplyLocalRotation(rpmNeedle, rpmRest, rpmNeedleAxis, invertRpmNeedle, rpmNeedleAngle);
}

void DurvaneInteriorInstruments::ApplyLocalRotation(Object* part, Quat rest, LocalAxis axis, bool invert, float angle) {
    // The turn is on the right of the rest rotation, so it is about the part's own axis. Starting
    // from rest each time keeps errors from building up.
    if (part) part->SetLocalRotation(rest * math::AngleAxis(invert ? -angle : angle, AxisOf(axis)));
}
