/*
 * Draws pictures of the cars into textures for use as sprites. Each sprite holds a lazy target
 * with a callback that builds the car in a temporary studio object, works out a camera pose from
 * the model's bounds and hands both on to be photographed. That last step draws once and destroys
 * the studio, so nothing of the model stays in the scene.
 */
#include "content/cars/CarModel.h"
#include "content/cars/Cars.h"
#include "engine/math/Pose.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/MergedParts.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/Sky.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"

namespace {

// Thumbnails are 512 by 256, silhouettes a quarter of that each way, 128 by 64.
constexpr int kWidth = 512;

/// Far from whatever else is drawn into textures.
constexpr Vec3 kStudio{0, -500, 0};

void PhotographCar(int index, const TexturePtr& target) {
    Object& studio = scene::NewObject("Thumbnail", {kStudio});
    studio.layer = Layer::Preview;
    const Bounds bounds = cars::BuildModel(studio, index).bounds;
    for (MeshRenderer* renderer : studio.GetAllInChildren<MeshRenderer>()) renderer->castsShadow = false;

    const Quat angle = math::Euler(8, 232, 0);
    // Longer and taller cars push the camera back: a length of 4.5 and a height of 1.3 give 1 +
    // 5.4 + 1.56, about 8. The far plane of 30 must stay beyond the whole car.
    const float distance = 1.f + bounds.Size().z * 1.2f + bounds.Size().y * 1.2f;
    cars::Photograph(studio, {bounds.Center() + Vec3(0, -0.1f, 0.2f) - angle * math::kForward * distance, angle}, 30.f,
                     target);
}

void PhotographOutline(int index, int view, const TexturePtr& target) {
    // Set 40 away from the thumbnails' studio, so that the two models do not stand in each other.
    Object& studio = scene::NewObject("Silhouette", {kStudio + Vec3(0, 0, 40)});
    studio.layer = Layer::Preview;
    const Bounds bounds = cars::BuildModel(studio, index).bounds;
    const MaterialPtr flat = Material::Create({.shading = Shading::Unlit, .color = Color::Hex(0x9AA3AF)});
    for (MeshRenderer* renderer : studio.GetAllInChildren<MeshRenderer>()) {
        renderer->castsShadow = false;
        for (MaterialPtr& material : renderer->materials) material = flat;
    }
    // Drawn at once, before any frame could merge the parts anew in their flat colour.
    for (MergedRenderers* merged : studio.GetAllInChildren<MergedRenderers>()) merged->SetEnabled(false);
    // A view outside 0 to 2 is clamped, so 7 gives the last yaw.
    static constexpr float kYaws[] = {180.f, 270.f, 0.f};
    const Quat angle = math::Euler(0, kYaws[std::clamp(view, 0, 2)], 0);
    // Taken from the length for all views, which keeps them at one scale.
    const float distance = bounds.Size().z * 1.9f;
    cars::Photograph(studio, {bounds.Center() - angle * math::kForward * distance, angle}, distance * 2.f, target);
}

}  // namespace

Sprite cars::Silhouette(int index, int view) {
    return {Texture::LazyTarget(kWidth / 4, kWidth / 8,
                                [index, view](const TexturePtr& target) { PhotographOutline(index, view, target); }),
            fmt::format("car {} from side {}", index, view)};
}

// Takes over the studio and destroys it, so callers must not touch it afterwards.
void cars::Photograph(Object& studio, const Pose& eye, float farPlane, const TexturePtr& target) {
    Object& view = studio.AddChild("Camera", eye);
    view.SetActive(false);
    view.Add<Sky>(Lighting::Studio());
    auto& camera = view.Add<Camera>();
    camera.fieldOfView = 18.f;
    camera.farPlane = farPlane;
    // Has to match the layer that callers give their studio, or the car is missing from the
    // picture.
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
