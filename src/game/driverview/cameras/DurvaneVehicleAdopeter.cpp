/*
 * Gives the driver's cameras plain readings of a vehicle, with zero or false as the usual answer
 * when there is none, so callers need not test for each part. It also finds the points in the car
 * where a camera can sit. For views from inside, it switches off the renderers around the head and
 * remembers their earlier state. Hiding and showing must come in pairs, which disabling the
 * component ensures.
 */
#include "game/driverview/cameras/DurvaneVehicleAdopeter.h"

#include <algorithm>
#include <cctype>

#include "engine/render/Renderer.h"
#include "game/vehicle/Vehicle.h"

namespace {

// Case, spaces, underscores and hyphens do not count, but the rest must match in full: "Interior
// Camera-Anchor" is accepted, "Head_01" becomes "head01" and is not.
bool IsHeadName(std::string_view name) {
    std::string plain;
    // Read as unsigned because std::tolower is undefined for negative values other than EOF.
    for (const unsigned char letter : name) {
        if (letter != ' ' && letter != '_' && letter != '-') plain += static_cast<char>(std::tolower(letter));
    }
    return plain == "helmetcamerashaketransform" || plain == "interiorcameraanchor" || plain == "head";
}

std::optional<Pose> PoseOf(const Object* anchor) {
    return anchor ? std::optional(anchor->WorldPose()) : std::nullopt;
}

}  // namespace

float DurvaneVehicleAdopeter::speedKph() const {
    // Asks for the body, which also covers a missing car.
    return RigidBody() ? car->getKMHSpeed() : 0.f;
}

int DurvaneVehicleAdopeter::currenGear() const {
    return car ? car->getTransmission().getCurGear() : 0;
}

float DurvaneVehicleAdopeter::engineRpm() const {
    return car ? car->getEngine().getRpm() : 0.f;
}

float DurvaneVehicleAdopeter::RpmLimiter() const {
    return car ? car->getEngine().getLimitRpm() : 0.f;
}

float DurvaneVehicleAdopeter::throttle() const {
    return car ? car->getEngine().getThrottle() : 0.f;
}

bool DurvaneVehicleAdopeter::handBreak() const {
    return car && car->isHandbrakeOn();
}

Vec3 DurvaneVehicleAdopeter::velocityXZ() const {
    return RigidBody() ? RigidBody()->Velocity() : math::kZero;
}

Vec3 DurvaneVehicleAdopeter::forwardXZ() const {
    // Falls back to this object's own direction, as a zero vector would be no use as a heading.
    return car ? car->getForwardDir() : GetObject().Forward();
}

bool DurvaneVehicleAdopeter::isChanging() const {
    return car && car->getTransmission().isChanging();
}

float DurvaneVehicleAdopeter::SteeringFinalInput() const {
    return car ? car->getStandardInput().getSteerFinalInput() : 0.f;
}

RigidBody* DurvaneVehicleAdopeter::RigidBody() const {
    return car ? car->getBody() : nullptr;
}

// Reads the driver's input, whereas `handBreak` asks the vehicle whether the brake is on.
bool DurvaneVehicleAdopeter::Handbreak() const {
    return car && car->getStandardInput().getHandbrakeInput();
}

// Searches again if no vehicle is known yet, unlike the readings above, which use only what has
// been found.
Durvane::Vehicle* DurvaneVehicleAdopeter::Car() {
    ResolveVehicle();
    return car;
}

Object* DurvaneVehicleAdopeter::InteriorCameraHead() {
    if (interiorCameraHead) return interiorCameraHead;
    // The first match visited wins and is kept. A search that finds nothing is repeated at the
    // next call.
    GetObject().ForEachInSubtree([this](Object& part) {
        if (!interiorCameraHead && IsHeadName(part.name)) interiorCameraHead = part;
    });
    return interiorCameraHead;
}

std::optional<Pose> DurvaneVehicleAdopeter::TryGetInteriorCameraPose() {
    return PoseOf(InteriorCameraHead());
}

std::optional<Pose> DurvaneVehicleAdopeter::TryGetDashboardCameraPose() const {
    return PoseOf(dashboardCam);
}

void DurvaneVehicleAdopeter::SetInteriorCameraRenderersHidden(bool hidden) {
    if (!hidden) {
        for (const RendererState& state : interiorRendererStates) {
            // The stored flag means that the renderer was already off, so such a one stays off.
            // Renderers that are gone by now are skipped.
            if (state.Renderer) state.Renderer->SetEnabled(!state.ForceRenderingOff);
        }
        return interiorRendererStates.clear();
    }
    // A second hide would record the hidden renderers as having been off, and they would never
    // come back.
    if (!interiorRendererStates.empty()) return;
    FindRenderersToHide();
    for (Renderer* renderer : interiorCameraHiddenRenderers) {
        if (!renderer) continue;
        interiorRendererStates.push_back({renderer, !renderer->IsEnabled()});
        renderer->SetEnabled(false);
    }
}

void DurvaneVehicleAdopeter::OnEnable() {
    if (!ResolveVehicle()) SetEnabled(false);
}

void DurvaneVehicleAdopeter::OnDisable() {
    // Keeps the driver from staying headless when the component goes while an inside view is up.
    SetInteriorCameraRenderersHidden(false);
}

bool DurvaneVehicleAdopeter::ResolveVehicle() {
    // A vehicle already set is kept; otherwise parents are searched before children.
    if (!car) car = GetInParent<Durvane::Vehicle>();
    if (!car) car = GetInChildren<Durvane::Vehicle>(Search::IncludeInactive);
    if (!car) Log::Warning("DurvaneVehicleAdopeter on {} has no Vehicle assigned.", GetObject().name);
    return car;
}

void DurvaneVehicleAdopeter::FindRenderersToHide() {
    const auto exists = [](const Renderer* renderer) { return renderer != nullptr; };
    // A single renderer in the list, assigned or found earlier, stops the search. A list with only
    // empty entries does not.
    if (!autoFindInteriorHiddenRenderers || std::ranges::any_of(interiorCameraHiddenRenderers, exists)) return;
    if (const Object* head = InteriorCameraHead()) {
        // Inactive parts are included, so one that is activated during the view does not appear in
        // front of the camera.
        const auto found = head->GetAllInChildren<Renderer>(Search::IncludeInactive);
        interiorCameraHiddenRenderers.assign(found.begin(), found.end());
    }
}
