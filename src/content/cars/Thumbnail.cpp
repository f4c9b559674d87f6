#include "content/cars/CarModel.h"
#include "content/cars/Cars.h"
#include "engine/math/Pose.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/Sky.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr int kWidth = 512;

/// Far from whatever else is drawn into textures.
constexpr Vec3 kStudio{0, -500, 0};

void PhotographCar(int index, const TexturePtr& target) {
    Object& studio = scene::NewObject("Thumbnail", {kStudio});
    studio.layer = Layer::Preview;
    const Bounds bounds = cars::BuildModel(studio, index).bounds;
    for (MeshRenderer* renderer : studio.GetAllInChildren<MeshRenderer>()) renderer->castsShadow = false;

    const Quat angle = math::Euler(8, 232, 0);
    const float distance = 1.f + bounds.Size().z * 1.2f + bounds.Size().y * 1.2f;
    cars::Photograph(studio, {bounds.Center() + Vec3(0, -0.1f, 0.2f) - angle * math::kForward * distance, angle}, 30.f,
                     target);
}

}  // namespace

void cars::Photograph(Object& studio, const Pose& eye, float farPlane, const TexturePtr& target) {
    Object& view = studio.AddChild("Camera", eye);
    view.SetActive(false);
    view.Add<Sky>(Lighting::Studio());
    auto& camera = view.Add<Camera>();
    camera.fieldOfView = 18.f;
    camera.farPlane = farPlane;
    camera.layers = Layer::Preview;
    camera.background = Color::Clear();
    camera.target = target;
    render::Draw(camera);
    studio.Destroy();
}

Sprite cars::Thumbnail(int index) {
    return {
        Texture::LazyTarget(kWidth, kWidth / 2, [index](const TexturePtr& target) { PhotographCar(index, target); }),
        fmt::format("car {}", index)};
}
