/*
 * Queues a mirrored copy of each active mesh below `subject`, for the picture pass alone.
 */
#include "content/showroom/FloorReflection.h"

#include "content/cars/CarMaterials.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

void FloorReflection::Submit(RenderQueue& queue) {
    if (!subject || queue.pass != RenderPass::Picture) return;
    mirroredFrames.clear();
    // Maps a height y to 2 * floor - y. With the floor at -2, a point at -1.5 lands at -2.5, as
    // far below as it was above.
    const Mat4 mirror = math::Compose({0, 2 * subject->Position().y, 0}, math::kNoRotation, {1, -1, 1});
    for (MeshRenderer* renderer : subject->GetAllInChildren<MeshRenderer>()) {
        if (!renderer->mesh || !renderer->IsActiveAndEnabled()) continue;
        // The queue gets a pointer to this matrix, so it must not move: a deque keeps its elements
        // in place as it grows, where a vector would not.
        const Mat4& frame = mirroredFrames.emplace_back(mirror * renderer->GetObject().LocalToWorld());
        for (size_t slot = 0; slot < std::min(renderer->materials.size(), renderer->mesh->slots.size()); ++slot) {
            const Material* material = renderer->materials[slot].get();
            // The swap comes before the blend test, so that the test judges the replacement and
            // not the glass itself.
            if (material && material->shading == Shading::Glass) material = CarMaterials::Get().darkGlass.get();
            if (!material || material->IsBlended()) continue;
            queue.Add({.mesh = renderer->mesh.get(),
                       .slot = slot,
                       .material = material,
                       .world = &frame,
                       .values = &renderer->values,
                       .slotValues = renderer->FindSlotValues(slot)},
                      renderer->mesh->GetBounds().Transformed(frame));
        }
    }
}
