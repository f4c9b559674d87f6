#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

class MeshRenderer;
class Texture;

/// A box, centred on its object, that lays the picture of its material's texture (straight alpha) along its forward
/// axis onto the surfaces of the `DecalSurface` above it. Width and height are x and y; a size at or below zero shows
/// nothing. Only faces turned towards the projector take the picture.
class DecalProjector : public Component {
public:
    Vec3 size{1.f, 1.f, 2.f};
    /// Its texture is the picture; the other values are the surface's.
    MaterialPtr material;

    /// Rises whenever the size or the material is set through these.
    void SetSize(Vec3 next);
    void SetMaterial(MaterialPtr next);
    uint32_t Version() const { return version; }

private:
    uint32_t version = 1;
};

/// Draws every active decal projector below its object onto `targets` in one mesh with one texture, so that the
/// decals of a car cost one draw. The mesh is fitted again only when a projector, a target's mesh (a dent) or a
/// target's pose below this object (a hanging bumper) changes.
class DecalSurface : public Renderer {
public:
    /// The renderers that can carry decals; all below this object.
    std::vector<Ref<MeshRenderer>> targets;
    /// Each projector's picture takes a square cell of this many pixels.
    int cellSize = 128;
    /// The look of the decals: blended, with the atlas as its texture.
    Material look{.shading = Shading::Glossy, .blend = Blend::Alpha, .gloss = 0.7f, .depthOffset = 2, .order = 1};

    /// Fits the mesh now when anything it follows has changed. `Submit` does the same.
    void Refit();
    const Mesh& FittedMesh() const { return mesh; }
    size_t DrawCount() const { return mesh.slots.empty() || mesh.slots[0].empty() ? 0 : 1; }

    void Submit(RenderQueue& queue) override;

private:
    struct Source {
        const void* projector;
        uint32_t version;
        Mat4 pose;
        Vec3 size;
        /// Held, so that a new picture can never pass for a freed one.
        std::shared_ptr<const Texture> picture;
        uint32_t pictureVersion;
        bool operator==(const Source&) const = default;
    };
    struct Target {
        const void* renderer;
        uint32_t meshVersion;
        Mat4 pose;
        bool operator==(const Target&) const = default;
    };

    Mat4 PoseBelow(const Object& object) const;
    void Fit(const std::vector<DecalProjector*>& projectors);

    std::vector<Source> fittedSources;
    std::vector<Target> fittedTargets;
    Mesh mesh;
    std::vector<std::pair<std::shared_ptr<const Texture>, uint32_t>> atlasCells;
    std::shared_ptr<Texture> atlas;
    MaterialPtr atlasLook = Material::Create({});
};
