/*
 * Puts a mesh into the render queue once for each material slot, or as a single draw when its
 * whole shape casts the shadow. `Submit` first rules out passes and views that do not concern it,
 * then picks the level of detail by distance. Meshes and materials may be shared between
 * renderers, until `OwnMesh` or `OwnMaterial` makes a copy for this one.
 */
#include "engine/render/MeshRenderer.h"

#include <stdexcept>

#include "engine/render/RenderQueue.h"

namespace {

/// Stands for all the materials of a mesh whose whole shape casts the shadow, in one draw call.
const Material kShadowOnly{.doubleSided = true};

bool StopsLight(const MaterialPtr& material) {
    return material && (material->blend == Blend::Opaque || material->shading == Shading::Glass);
}

// Makes an object if there is none and copies it if others hold it too, so edits reach this holder
// alone.
template <class T>
T& Unshare(std::shared_ptr<T>& shared) {
    if (!shared) shared = std::make_shared<T>();
    if (shared.use_count() > 1) shared = std::make_shared<T>(*shared);
    return *shared;
}

}  // namespace

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material)
    : mesh(std::move(mesh)), materials{std::move(material)} {}

MeshRenderer::MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials)
    : mesh(std::move(mesh)), materials(std::move(materials)) {}

ShaderValues& MeshRenderer::SlotValues(int slot) {
    if (slot < 0) throw std::out_of_range("A material slot cannot be negative");
    if (std::ssize(slotValues) <= slot) slotValues.resize(slot + 1);
    return slotValues[slot];
}

Mesh& MeshRenderer::OwnMesh() {
    return Unshare(mesh);
}

Material& MeshRenderer::OwnMaterial(int slot) {
    // `at` throws for a slot that has no entry in `materials`; an entry that is null gets a new
    // material.
    return Unshare(materials.at(slot));
}

Bounds MeshRenderer::WorldBounds() const {
    return mesh ? mesh->GetBounds().Transformed(GetObject().LocalToWorld()) : Bounds{};
}

void MeshRenderer::Submit(RenderQueue& queue) {
    if (!mesh || queue.pass == RenderPass::SceneryShadows) return;
    const bool isShadow = queue.pass == RenderPass::MovingShadows;
    // The merged mesh takes over the picture only, so the shadow pass goes on.
    if (merged && !isShadow) return;
    if (isShadow && !castsShadow) return;
    const Bounds bounds = WorldBounds();
    if (!queue.Sees(bounds)) return;
    const Mesh* shown = MeshAt(queue.DetailDistance(bounds));
    // A level without a mesh hides the object from its distance on, and its shadow too, since this
    // comes before the shadow's mesh is chosen.
    if (!shown) return;
    if (isShadow) shown = ShadowMesh();
    // One draw will do only if every slot has a material and each of them stops light. Three slots
    // with two materials are drawn slot by slot, so that the third casts nothing.
    if (isShadow && shown->slots.size() <= materials.size() && std::ranges::all_of(materials, StopsLight)) {
        if (shown->slots.empty()) return;
        queue.Add({.mesh = shown,
                   .slotCount = shown->slots.size(),
                   .material = &kShadowOnly,
                   .world = &GetObject().LocalToWorld()},
                  bounds);
        return;
    }

    // Slots without an entry in `materials` are not drawn.
    for (size_t slot = 0; slot < std::min(shown->slots.size(), materials.size()); ++slot) {
        queue.Add({.mesh = shown,
                   .slot = slot,
                   .material = materials[slot].get(),
                   .world = &GetObject().LocalToWorld(),
                   .values = &values,
                   .slotValues = FindSlotValues(slot)},
                  bounds);
    }
}

void MeshRenderer::CloneOnto(Object& clone) const {
    // The clone shares the mesh and materials, while the shader values are its own.
    auto& copy = clone.Add<MeshRenderer>(mesh, materials);
    copy.levels = levels;
    copy.castsShadow = castsShadow;
    copy.values = values;
    copy.slotValues = slotValues;
    copy.SetEnabled(IsEnabled());
}

const Mesh* MeshRenderer::MeshAt(float distance) const {
    // Searching from the back finds the farthest level reached, provided they are sorted by rising
    // distance. With levels at 20 and 60, a distance of 70 takes the second, 20 the first, and 10
    // the full mesh.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        if (distance >= level->distance) return level->mesh.get();
    }
    return mesh.get();
}

const Mesh* MeshRenderer::ShadowMesh() const {
    // Takes the coarsest shape at any distance, passing over levels that have no mesh.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        if (level->mesh) return level->mesh.get();
    }
    return mesh.get();
}
