/*
 * Sizes the sticker's preview, turning wheel notches into the same pinch that two fingers make.
 */
#include "game/garage/decals/placing/DecalProjectionGestures.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/DecalProjector.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiSystem.h"

void DecalProjectionGestures::OnCreate() {
    if (!projector && previewDecal) projector = previewDecal->Get<DecalProjector>();
}

void DecalProjectionGestures::OnLateUpdate() {
    const float notches = input::Wheel();
    if (!paintingEnabled || notches == 0.f || ui::HitTest(input::MousePosition())) return;
    // `Pinch` divides by the dpi again, so a notch is worth 0.1 on screens of different density.
    Pinch(0.f, notches * kInchesPerNotch * input::Dpi());
}

void DecalProjectionGestures::Pinch(float before, float after) {
    if (!projector) return;
    const float amount = pinchScaleMultiplier * (after - before) / std::max(input::Dpi(), 1.f);
    const Vec3 size = projector->size;
    // Growth follows the mean side, with a floor so that tiny stickers still respond: 2 by 1 with
    // amount 0.1 becomes 2.15 by 1.15. Depth is kept.
    const float step = std::max((size.x + size.y) / 2.f, 0.25f) * amount;
    projector->SetSize(
        {std::clamp(size.x + step, minSize, maxSize), std::clamp(size.y + step, minSize, maxSize), size.z});
}
