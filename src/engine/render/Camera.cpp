/*
 * Converts points between the world, the viewport and the screen, and keeps the enabled cameras in
 * a run-local list. `HalfExtentAt` gives the size of the picture at a distance to both the
 * projection matrix and the point conversions, which keeps the two in agreement. `OnEnable` and
 * `OnDisable` maintain the list in the order of enabling, and `Main` relies on that order.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/RunLocal.h"
#include "engine/render/Frustum.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace {

constexpr float kLeastDistance = 1e-5f;

RunLocal<std::vector<Camera*>> cameras;

}  // namespace

Camera* Camera::Main() {
    Camera* main = nullptr;
    for (Camera* camera : *cameras) {
        // With `>=` a later camera wins a tie: of the orders 0, 2 and 2, the third is chosen.
        if (!camera->target && (!main || camera->order >= main->order)) main = camera;
    }
    return main;
}

const std::vector<Camera*>& Camera::All() {
    return *cameras;
}

Vec2 Camera::PixelSize() const {
    return target ? Vec2(target->Width(), target->Height()) : Screen::Size();
}

float Camera::Aspect() const {
    return PixelSize().x / PixelSize().y;
}

Mat4 Camera::View() const {
    // The object's scale is left out, so a scaled parent does not distort the picture.
    return glm::translate(glm::mat4_cast(glm::inverse(GetObject().Rotation())), -GetObject().Position());
}

Mat4 Camera::Projection() const {
    const Vec2 half = HalfExtentAt(nearPlane);
    return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane)
                        : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane);
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    return WorldToViewport(point) * Vec3(PixelSize(), 1.f);
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    const Vec3 local = GetObject().InverseTransformDirection(point - GetObject().Position());
    // Keeps the division below away from zero in the camera's own plane. The z that is returned
    // stays the true distance.
    const float distance = std::abs(local.z) < kLeastDistance ? kLeastDistance : local.z;
    return {Vec2(local) / HalfExtentAt(distance) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ScreenToWorld(Vec3 pixelAndDistance) const {
    // Pixels become -1 to 1 first: on a picture 1920 wide, x = 1440 gives 0.5, half way from the
    // centre to the right edge.
    const Vec2 across = (Vec2(pixelAndDistance) / PixelSize() * 2.f - 1.f) * HalfExtentAt(pixelAndDistance.z);
    return GetObject().Position() + GetObject().TransformDirection({across, pixelAndDistance.z});
}

Ray Camera::ScreenToRay(Vec2 pixel) const {
    // Starting on the near plane serves both projections: an orthographic ray gets its own origin,
    // and all of them run parallel.
    const Vec3 origin = ScreenToWorld({pixel, nearPlane});
    return {origin, glm::normalize(ScreenToWorld({pixel, farPlane}) - origin)};
}

bool Camera::Sees(const Bounds& bounds) const {
    return Frustum(Projection() * View()).Touches(bounds);
}

void Camera::OnEnable() {
    cameras->push_back(this);
}

void Camera::OnDisable() {
    std::erase(*cameras, this);
}

Vec2 Camera::HalfExtentAt(float distance) const {
    const float height = orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2.f);
    return {height * Aspect(), height};
}
