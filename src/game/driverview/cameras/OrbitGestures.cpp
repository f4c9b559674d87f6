/*
 * Turns the wheel and the touches into changes of the caller's yaw, pitch and distance, unless the
 * pointer is over blocking UI. Pitch is clamped here, while the distance is left for the caller to
 * limit.
 */
#include "game/driverview/cameras/OrbitGestures.h"

#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr float kPixelsPerNotch = 40.f;

}  // namespace

void OrbitGestures::Read(float& yaw, float& pitch, float& distance) const {
    if (input::Wheel() != 0.f && !IsBlocked(input::MousePosition()))
        distance -= input::Wheel() * kPixelsPerNotch * pinchUnitsPerPixel;

    const auto touches = input::Touches();
    if (touches.empty() || IsBlocked(touches[0].position)) return;
    const Touch& first = touches[0];
    if (touches.size() == 1) {
        const float moved = std::max(std::abs(first.delta.x), std::abs(first.delta.y));
        if (first.phase != Touch::Phase::Moved || moved <= dragDeadzonePixels) return;
        // At 0.2 degrees a pixel, a drag of 100 pixels adds 20 degrees, so a yaw of 350 wraps to
        // 10.
        yaw = math::Repeat(yaw + first.delta.x * swipeSensitivity, 360.f);
        pitch = math::Clamp(pitch - first.delta.y * verticalSensitivity, minPitch, maxPitch);
    } else if (const Touch& second = touches[1]; !IsBlocked(second.position)) {
        // The gap between the fingers now, less the gap before their last move: from 100 to 120
        // pixels gives 20, which at 0.01 m a pixel takes 0.2 m off the distance.
        const float spread = math::Distance(first.position, second.position) -
                             math::Distance(first.position - first.delta, second.position - second.delta);
        if (std::abs(spread) > pinchDeadzonePixels) distance -= spread * pinchUnitsPerPixel;
    }
}

bool OrbitGestures::IsBlocked(Vec2 pixel) const {
    const Object* hit = blockInputOverUI ? ui::HitTest(pixel) : nullptr;
    return hit && uiBlockMask.Has(hit->layer);
}
