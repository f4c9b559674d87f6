/*
 * Rebuilds the ribbon for each picture pass, because its sides depend on where the eye is. Every
 * segment gets four vertices of its own, two at either end.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderQueue.h"

void LineRenderer::Submit(RenderQueue& queue) {
    const size_t count = points.size();
    if (count < 2 || queue.pass != RenderPass::Picture) return;
    mesh.Clear();
    // Four points make three segments, or four when looped, the last from point 3 back to point 0.
    for (size_t i = 0; i + (loop ? 0 : 1) < count; ++i) {
        const size_t next = (i + 1) % count;
        const Vec3 direction = points[next] - points[i];
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        AddEnd(i, direction, queue.eye);
        AddEnd(next, direction, queue.eye);
        mesh.slots[0].insert(mesh.slots[0].end(), {first, first + 2, first + 3, first, first + 3, first + 1});
    }
    if (queue.Sees(mesh.GetBounds())) queue.Add({.mesh = &mesh, .material = material.get()}, mesh.GetBounds());
}

void LineRenderer::AddEnd(size_t index, Vec3 direction, Vec3 eye) {
    const Vec3 point = points[index];
    // With the default values the angle takes over beyond 50 m: at 100 m the ribbon is 0.2 m wide
    // instead of 0.1.
    const float halfWidth = std::max(width, leastAngle * math::Distance(point, eye)) / 2.f;
    const Vec3 side = math::Normalize(math::Cross(eye - point, direction)) * halfWidth;
    const Pixel pixel = Pixel::From(color);
    mesh.vertices.push_back({point - side, math::kUp, {0.f, 0.f}, pixel});
    mesh.vertices.push_back({point + side, math::kUp, {1.f, 0.f}, pixel});
}
