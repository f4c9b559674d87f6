#pragma once

#include <optional>
#include <vector>

#include "engine/render/Frustum.h"
#include "engine/render/OcclusionMap.h"
#include "engine/scene/Layer.h"

class DrawList;
class Mesh;
class ShaderValues;
struct Material;

enum class RenderPass {
    Picture,
    MovingShadows,   ///< redrawn each frame, close to the camera
    SceneryShadows,  ///< redrawn only after the camera has moved on
};

/// One draw call. What it points at must last until the view has been drawn.
struct DrawItem {
    const Mesh* mesh = nullptr;
    size_t slot = 0;
    size_t slotCount = 1;  ///< more where the materials make no difference
    /// A run of the slot's triangles alone, as indices from the slot's start; a count of 0 draws the slots whole.
    size_t firstIndex = 0;
    size_t indexCount = 0;
    const Material* material = nullptr;
    const Mat4* world = nullptr;  ///< null for a mesh in world space
    const ShaderValues* values = nullptr;
    const ShaderValues* slotValues = nullptr;
    const DrawList* canvas = nullptr;
    bool canvasDepthTest = true;
    float distance = 0.f;  ///< m from the eye to its nearest point
    int order = 0;
};

/// Collects what one view shows.
class RenderQueue {
public:
    RenderQueue(RenderPass pass, const Mat4& viewProjection, Vec3 eye, Quat eyeRotation, float detailScale);

    const RenderPass pass;
    /// The pose of the camera, in the shadow passes too.
    const Vec3 eye;
    const Quat eyeRotation;
    const float detailScale;
    LayerMask layers;
    /// Scenery gives its far look wherever it is: for a shadow map that must be drawn whole in one frame.
    bool coarsest = false;
    /// Asks the renderers for occluders first, and leaves out what they hide: for the picture of a perspective view.
    bool occludes = false;

    /// Asks every renderer on these layers, and sorts what they add: solid items from near to far, so that hidden
    /// pixels are not shaded, and blended ones from far to near.
    void Collect(LayerMask wanted);

    bool Sees(const Bounds& bounds) const { return frustum.Touches(bounds); }
    /// Whether the occluders hide all of `bounds`.
    bool Hides(const Bounds& bounds) const { return occlusion && occlusion->Hides(bounds); }
    float Distance(const Bounds& bounds) const;
    /// The distance by which to choose a level of detail.
    float DetailDistance(const Bounds& bounds) const { return Distance(bounds) * detailScale; }

    /// Passes over an item with no material or no triangles, and one that the occluders hide.
    void Add(DrawItem item, const Bounds& bounds);
    void AddCanvas(const DrawList& list, const Mat4& world, bool depthTest);
    /// A box that the surfaces drawn around it close in (see `MeshBuilder::Occluder`), as the frame in which it is the
    /// cube from -1 to 1: what lies wholly behind it is left out.
    void AddOccluder(const Mat4& box);

    const std::vector<DrawItem>& Solid() const { return solid; }
    const std::vector<DrawItem>& Blended() const { return blended; }

private:
    Mat4 viewProjection;
    Frustum frustum;
    std::optional<OcclusionMap> occlusion;
    std::vector<DrawItem> solid;
    std::vector<DrawItem> blended;
};
