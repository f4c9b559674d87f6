#include "game/carsystems/visuals/GroundShadow.h"

#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

void GroundShadow::OnLateUpdate() {
    constexpr float kStartHeight = 0.6f;  // m
    const Object& car = *GetObject().Parent();
    const auto ground = physics::Raycast(car.Position() + math::kUp * kStartHeight, math::kDown, kStartHeight + reach,
                                         {.layers = {Layer::Road, Layer::Ground}});
    if (auto* renderer = Get<MeshRenderer>()) renderer->SetEnabled(ground.has_value());
    if (ground)
        GetObject().SetPose(
            {ground->point, math::LookRotation(math::ProjectOnPlane(car.Forward(), ground->normal), ground->normal)});
}
