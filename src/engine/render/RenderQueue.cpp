/*
 * Gathers the draw items of one view and puts them in drawing order. `Collect` calls the renderers
 * on the wanted layers, which call back to add occluders and items, and then sorts the two lists.
 * The occlusion map is made with the first occluder, so without one nothing counts as hidden.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

RenderQueue::RenderQueue(RenderPass pass, const Mat4& viewProjection, Vec3 eye, Quat eyeRotation, float detailScale)
    : pass(pass),
      eye(eye),
      eyeRotation(eyeRotation),
      detailScale(detailScale),
      viewProjection(viewProjection),
      frustum(viewProjection) {}

float RenderQueue::Distance(const Bounds& bounds) const {
    return std::sqrt(bounds.SqrDistance(eye));
}

void RenderQueue::Add(DrawItem item, const Bounds& bounds) {
    // A count of 0 stands for the whole slot, so only then does an empty slot make the item empty.
    // An item of several slots is not checked here, which leaves that to whoever adds it.
    if (!item.material || (item.slotCount == 1 && item.indexCount == 0 && item.mesh->slots[item.slot].empty())) return;
    item.distance = Distance(bounds);
    // A broken pose has no distance, and would upset the sort.
    if (std::isnan(item.distance)) return;
    // What is drawn without the depth test shows through whatever stands in front of it.
    if (item.material->depthTest && Hides(bounds)) return;
    item.order = item.material->order;
    // Outside the picture pass a blended item is dropped, so it leaves nothing in a shadow map.
    if (!item.material->IsBlended()) {
        solid.push_back(item);
    } else if (pass == RenderPass::Picture) {
        blended.push_back(item);
    }
}

void RenderQueue::AddCanvas(const DrawList& list, const Mat4& world, bool depthTest) {
    // Measured to the canvas's origin, the last column of the matrix, not to a nearest point as in
    // `Add`.
    const float distance = glm::distance(eye, Vec3(world[3]));
    if (std::isnan(distance)) return;
    blended.push_back({.world = &world, .canvas = &list, .canvasDepthTest = depthTest, .distance = distance});
}

void RenderQueue::AddOccluder(const Mat4& box) {
    if (!occlusion) occlusion.emplace(viewProjection, eye);
    occlusion->Add(box);
}

void RenderQueue::Collect(LayerMask wanted) {
    layers = wanted;
    const auto ask = [&](void (Renderer::*what)(RenderQueue&)) {
        // By index: filling a canvas may enable or disable renderers.
        for (size_t i = 0; i < Renderer::All().size(); ++i) {
            Renderer& renderer = *Renderer::All()[i];
            if (layers.Has(renderer.GetObject().layer)) (renderer.*what)(*this);
        }
    };
    // All occluders must be in before the first `Submit`, since items are tested against them as
    // they arrive.
    if (occludes) ask(&Renderer::AddOccluders);
    ask(&Renderer::Submit);
    std::ranges::stable_sort(solid, {}, [](const DrawItem& item) { return std::tuple(item.order, item.distance); });
    // The distance only decides between items of equal order: one of order -2 at 3 m comes first,
    // then those of order 0 at 20 m and at 5 m. Items equal in both keep the order in which they
    // were added.
    std::ranges::stable_sort(blended, {}, [](const DrawItem& item) { return std::tuple(item.order, -item.distance); });
}
