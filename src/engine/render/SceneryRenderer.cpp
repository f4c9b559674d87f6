#include "engine/render/SceneryRenderer.h"

#include "engine/core/RunLocal.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderQueue.h"

namespace {

/// A near mesh is freed this many times `nearDistance` away, so that a long drive does not fill the memory.
constexpr float kForgetFactor = 4.f;

RunLocal<uint32_t> generation;

/// Stand for a run of slots whose materials stop the light, in one draw call of the shadow passes.
const Material kShadowOnly{};
const Material kShadowOnlyBothSides{.doubleSided = true};

bool StopsLight(const Material* material) {
    return material && material->blend == Blend::Opaque;
}

}  // namespace

void SceneryRenderer::Add(const Bounds& bounds, Recipe recipe) {
    const Vec3 place = bounds.Center() / cellSize;
    Cell& cell = cells[{math::RoundToInt(place.x), math::RoundToInt(place.z)}];
    cell.bounds.Encapsulate(bounds);
    cell.recipes.push_back(std::move(recipe));
    for (MeshPtr& mesh : cell.meshes) mesh = nullptr;
    ++*generation;
}

uint32_t SceneryRenderer::Generation() {
    return *generation;
}

void SceneryRenderer::Submit(RenderQueue& queue) {
    const bool isShadow = queue.pass == RenderPass::SceneryShadows;
    if (queue.pass == RenderPass::MovingShadows || (isShadow && !castsShadow)) return;
    for (auto& [place, cell] : cells) {
        const float distance = queue.DetailDistance(cell.bounds);
        if (isShadow && distance > nearDistance * kForgetFactor) cell.meshes[0] = nullptr;
        if (distance > farDistance || !queue.Sees(cell.bounds)) continue;
        const Mesh& mesh = MeshOf(cell, distance < nearDistance && !queue.coarsest ? Detail::Near : Detail::Far);
        if (isShadow) {
            AddShadow(queue, mesh, cell.bounds);
            continue;
        }
        for (size_t slot = 0; slot < std::min(mesh.slots.size(), materials.size()); ++slot) {
            queue.Add({.mesh = &mesh, .slot = slot, .material = materials[slot].get()}, cell.bounds);
        }
    }
}

void SceneryRenderer::AddShadow(RenderQueue& queue, const Mesh& mesh, const Bounds& bounds) const {
    const size_t count = std::min(mesh.slots.size(), materials.size());
    for (size_t slot = 0; slot < count;) {
        const Material* material = materials[slot].get();
        size_t end = slot + 1;
        if (!StopsLight(material)) {
            queue.Add({.mesh = &mesh, .slot = slot, .material = material}, bounds);
            slot = end;
            continue;
        }
        bool drawn = !mesh.slots[slot].empty();
        for (; end < count && StopsLight(materials[end].get()) && materials[end]->doubleSided == material->doubleSided;
             ++end) {
            drawn = drawn || !mesh.slots[end].empty();
        }
        if (drawn) {
            queue.Add({.mesh = &mesh,
                       .slot = slot,
                       .slotCount = end - slot,
                       .material = material->doubleSided ? &kShadowOnlyBothSides : &kShadowOnly},
                      bounds);
        }
        slot = end;
    }
}

void SceneryRenderer::OnEnable() {
    Renderer::OnEnable();
    ++*generation;
}

void SceneryRenderer::OnDisable() {
    Renderer::OnDisable();
    ++*generation;
}

const Mesh& SceneryRenderer::MeshOf(Cell& cell, Detail detail) {
    MeshPtr& mesh = cell.meshes[static_cast<int>(detail)];
    if (mesh) return *mesh;
    MeshBuilder builder;
    for (const Recipe& recipe : cell.recipes) recipe(builder.SetSlot(0).SetColor(Color::White()), detail);
    mesh = builder.Build();
    mesh->vertices.shrink_to_fit();
    return *mesh;
}
