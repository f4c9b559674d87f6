/*
 * Renders the depths of shadow casters as the sun sees them, at once or spread over several calls.
 * `Begin` fixes the viewer, the shape and the matrix; each `DrawPart` then collects the casters
 * afresh and draws the share whose turn it is, until the map is whole. `Casters` aims in the same
 * way but only gathers a queue. The texture is made on the first bind and again whenever the size
 * changes.
 */
#include "engine/render/gl/ShadowMap.h"

#include <algorithm>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/Device.h"

namespace gl {
namespace {

/// How far towards the sun casters are looked for, in radii.
constexpr float kCasterReach = 2.5f;
constexpr float kSlopeBias = 1.5f;
constexpr float kDepthBias = 2.f;

// The weight of an item when work is shared out. Without an index count the item covers whole
// slots, so their sizes are summed.
size_t Triangles(const DrawItem& item) {
    if (item.indexCount > 0) return item.indexCount / 3;
    size_t count = 0;
    for (size_t slot = item.slot; slot < item.slot + item.slotCount; ++slot) count += item.mesh->slots[slot].size();
    return count / 3;
}

/// From the world to the map's clip space.
Mat4 Aim(Vec3 centre, const ShadowMap::Shape& shape) {
    const Quat toSunSpace = math::Inverse(math::LookRotation(-shape.toSun));
    // Under a low sun the ground is foreshortened, so the map can be flatter and its texels finer.
    const Vec2 half = shape.radius * Vec2(1.f, std::min(std::abs(shape.toSun.y) + 0.25f, 1.f));
    // Moving in whole texels keeps the edges of shadows from crawling.
    const Vec2 texel = 2.f * half / static_cast<float>(shape.size);
    const Vec3 middle = toSunSpace * centre;
    // The rotation leaves the origin in place, so the grid stays fixed while the sun and shape do.
    // With a radius of 50 and 1000 texels under a high sun, a texel is 0.1 wide and 12.34 snaps to
    // 12.3.
    const Vec2 snapped = glm::round(Vec2(middle) / texel) * texel;
    const Vec2 low = snapped - half;
    const Vec2 high = snapped + half;
    return glm::orthoLH_NO(low.x, high.x, low.y, high.y, middle.z - kCasterReach * shape.radius,
                           middle.z + shape.radius * 1.5f) *
           glm::mat4_cast(toSunSpace);
}

}  // namespace

void ShadowMap::Draw(Device& device, RenderPass pass, const RenderQueue& camera, Vec3 newCentre, const Shape& newShape,
                     bool coarse) {
    Begin(pass, camera, newCentre, newShape, 1, coarse);
    DrawPart(device);
}

void ShadowMap::Begin(RenderPass pass, const RenderQueue& camera, Vec3 newCentre, const Shape& newShape, int newParts,
                      bool coarse) {
    // Copied, so that later parts choose casters for this same view however the camera moves
    // meanwhile.
    viewer = {pass, camera.eye, camera.eyeRotation, camera.detailScale, camera.layers, coarse};
    centre = newCentre;
    shape = newShape;
    part = 0;
    parts = std::max(newParts, 1);
    viewProjection = Aim(centre, shape);
}

RenderQueue ShadowMap::Casters(RenderPass pass, const RenderQueue& camera, Vec3 centre, const Shape& shape) {
    RenderQueue queue(pass, Aim(centre, shape), camera.eye, camera.eyeRotation, camera.detailScale);
    queue.Collect(camera.layers);
    return queue;
}

bool ShadowMap::DrawPart(Device& device) {
    // Holds before any `Begin` too, when both counts are zero.
    if (IsWhole()) return true;
    RenderQueue queue(viewer.pass, viewProjection, viewer.eye, viewer.rotation, viewer.detailScale);
    queue.coarsest = viewer.coarse;
    queue.Collect(viewer.layers);
    // The first part settles this for all. Without casters the map is whole at once and its
    // texture is neither bound nor cleared, so `HasCasters` has to be asked before the depths are
    // used.
    if (part == 0) hasCasters = !queue.Solid().empty();
    if (!hasCasters) {
        part = parts;
        return true;
    }
    // A map in parts takes them in the order of what they are rather than of when they came, the same for every part.
    std::vector<DrawItem> items = queue.Solid();
    if (parts > 1)
        std::ranges::sort(items, {}, [](const DrawItem& item) {
            // Addresses give an arbitrary order, but a repeatable one. If it changed between
            // parts, an item could fall into two shares or into none.
            return std::tuple(reinterpret_cast<uintptr_t>(item.mesh), item.slot, item.firstIndex,
                              reinterpret_cast<uintptr_t>(item.world));
        });
    size_t total = 0;
    for (const DrawItem& item : items) total += Triangles(item);
    // Multiplying before dividing makes the shares meet exactly: 100 triangles in 3 parts split at
    // 33 and 66, and the last share ends at 100.
    const size_t from = total * part / parts;
    const size_t to = total * (part + 1) / parts;

    Bind();
    glDepthMask(true);
    // Later parts add to these depths. The clear obeys the depth mask and the scissor, so it comes
    // after the one and before the other, to reach the rim as well.
    if (part == 0) glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeBias, kDepthBias);
    // The rim stays empty, so that everything outside the map reads as lit.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, shape.size - 2, shape.size - 2);
    size_t start = 0;
    for (const DrawItem& item : items) {
        const size_t count = Triangles(item);
        // An item is never split: it goes to the share that holds its first triangle. Of items
        // with 50, 30 and 20 triangles in two parts, the first is drawn alone, then the other two.
        const bool inPart = start >= from && start < to;
        start += count;
        if (!inPart) continue;
        const Material& material = *item.material;
        const bool cutout = material.blend == Blend::Cutout && material.texture;
        if (cutout) device.Bind(Unit::Base, *material.texture);
        SetEnabled(GL_CULL_FACE, !material.doubleSided);
        device.Use(Shader::Shadow, cutout ? kCutout : 0)
            .Set(Uniform::Model, item.world ? viewProjection * *item.world : viewProjection);
        device.Draw(*item.mesh, item.slot, item.slotCount, item.firstIndex, item.indexCount);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return ++part == parts;
}

Mat4 ShadowMap::ToTexture() const {
    return math::Compose(Vec3(0.5f), math::kNoRotation, Vec3(0.5f)) * viewProjection;
}

void ShadowMap::Release() {
    *this = {};
}

void ShadowMap::Bind() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, shape.size, shape.size);
    if (std::exchange(allocatedSize, shape.size) == shape.size) return;
    // Storage from `glTexStorage2D` cannot be resized, so another size takes a new texture.
    depths = {};
    glBindTexture(GL_TEXTURE_2D, depths);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, shape.size, shape.size);
    SetSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depths, 0);
}

}  // namespace gl
