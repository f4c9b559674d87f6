/*
 * Hides, dresses and scales one disc mesh on two announcements, which it hears only while enabled.
 * One disc serves both styles by a change of material.
 */
#include "game/garage/brakes/Disc.h"

#include "engine/render/MeshRenderer.h"
#include "game/common/EventHandler.h"

float Disc::ScaleFor(int tireConfig, bool truck, bool suv) {
    constexpr float kCar[] = {0.92f, 1.1f, 1.25f};
    constexpr float kTruck[] = {0.8f, 0.91f, 0.98f};
    constexpr float kSuv = 0.6f;
    if (tireConfig < 0 || tireConfig > 2) return 1.f;
    // An SUV has one scale for the three sizes, 0.6; a car goes from 0.92 to 1.25. Sizes outside
    // the tables have already left with 1.
    return truck ? kTruck[tireConfig] : suv ? kSuv : kCar[tireConfig];
}

void Disc::ChangeDisc(DiscType type) {
    MeshRenderer* renderer = Renderer();
    if (!renderer) return;
    renderer->SetEnabled(type != DiscType::NONE);
    const MaterialPtr& look = type == DiscType::SPORT ? sportDiscMaterial : oldDiscMaterial;
    // Only the first material slot is replaced. A hidden disc, or one whose wanted material is
    // unset, keeps the look it had.
    if (type != DiscType::NONE && look && !renderer->materials.empty()) renderer->materials[0] = look;
}

void Disc::UpdateSize(int tireConfig) {
    if (MeshRenderer* renderer = Renderer())
        renderer->GetObject().SetLocalScale(Vec3(ScaleFor(tireConfig, isTruck, isSuv)));
}

void Disc::OnEnable() {
    EventHandler::OnDiscChanged.Add(*this, &Disc::ChangeDisc);
    EventHandler::OnTireSizeChanged.Add(*this, &Disc::UpdateSize);
}

void Disc::OnDisable() {
    EventHandler::OnDiscChanged.Remove(*this);
    EventHandler::OnTireSizeChanged.Remove(*this);
}

MeshRenderer* Disc::Renderer() {
    if (!discRenderer) discRenderer = Get<MeshRenderer>();
    return discRenderer;
}
