/*
 * Shows, hides and scales one calliper mesh on two announcements, which it hears only while
 * enabled.
 */
#include "game/garage/brakes/Caliper.h"

#include "engine/render/MeshRenderer.h"
#include "game/common/EventHandler.h"

float Caliper::ScaleFor(int tireConfig, bool truck, bool suv) {
    constexpr float kCar[] = {0.92f, 1.1f, 1.25f};
    constexpr float kTruck[] = {0.8f, 0.91f, 0.98f};
    constexpr float kSuv[] = {0.9f, 1.f, 1.1f};
    // Guards the tables: a size outside 0 to 2 gives scale 1. Size 1 gives a truck 0.91, even with
    // `suv` set.
    if (tireConfig < 0 || tireConfig > 2) return 1.f;
    return truck ? kTruck[tireConfig] : suv ? kSuv[tireConfig] : kCar[tireConfig];
}

void Caliper::ChangeCaliper(CaliperType type) {
    // Only the renderer is switched, so a hidden calliper stays subscribed and can show again when
    // its style returns.
    if (MeshRenderer* renderer = Renderer()) renderer->SetEnabled(type == caliperType);
}

void Caliper::UpdateSize(int tireConfig) {
    if (MeshRenderer* renderer = Renderer())
        renderer->GetObject().SetLocalScale(Vec3(ScaleFor(tireConfig, isTruck, isSuv)));
}

void Caliper::OnEnable() {
    EventHandler::OnCaliperChanged.Add(*this, &Caliper::ChangeCaliper);
    EventHandler::OnTireSizeChanged.Add(*this, &Caliper::UpdateSize);
}

void Caliper::OnDisable() {
    EventHandler::OnCaliperChanged.Remove(*this);
    EventHandler::OnTireSizeChanged.Remove(*this);
}

MeshRenderer* Caliper::Renderer() {
    if (!attachedRenderer) attachedRenderer = Get<MeshRenderer>();
    return attachedRenderer;
}
