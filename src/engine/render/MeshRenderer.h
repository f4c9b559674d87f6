#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

/// Draws a mesh at its object, each slot with its material: `object.Add<MeshRenderer>(mesh, material)`.
class MeshRenderer : public Renderer {
public:
    /// A coarser mesh with the same slots, or none to draw nothing.
    struct Level {
        float distance;  ///< m from the camera at which it takes over, times `Quality::lodBias`
        MeshPtr mesh;
    };

    MeshPtr mesh;
    /// One for each slot. A slot without one is not drawn.
    std::vector<MaterialPtr> materials;
    /// Nearest first. The coarsest also casts the shadow.
    std::vector<Level> levels;
    bool castsShadow = true;
    /// Set while another renderer draws its picture together with other parts; it then casts only its shadow.
    bool merged = false;
    /// For every slot of this renderer alone.
    ShaderValues values;

    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material);
    MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials);

    /// For one slot of this renderer alone; they win over `values`.
    ShaderValues& SlotValues(int slot);
    const ShaderValues* FindSlotValues(size_t slot) const {
        return slot < slotValues.size() ? &slotValues[slot] : nullptr;
    }
    /// The mesh or a material, first copied if another renderer may share it, so that it can be changed.
    Mesh& OwnMesh();
    Material& OwnMaterial(int slot = 0);

    Bounds WorldBounds() const;

    void Submit(RenderQueue& queue) override;
    void CloneOnto(Object& clone) const override;

private:
    const Mesh* MeshAt(float distance) const;
    const Mesh* ShadowMesh() const;

    std::vector<ShaderValues> slotValues;
};
