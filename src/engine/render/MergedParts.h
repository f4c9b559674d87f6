#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

class MeshRenderer;

/// Draws rigid parts that move each on their own, such as the limbs of a figure, as one mesh in a single draw: after
/// the parts have moved in a frame, it poses a copy of each part's mesh where the part is. Every part's mesh has one
/// slot. A coarser copy takes over from `farDistance` on, and casts the shadow.
class MergedParts : public Component {
public:
    struct Part {
        Ref<Object> object;  ///< within this component's object
        MeshPtr near;
        MeshPtr far;
    };

    std::vector<Part> parts;
    MaterialPtr material;
    float farDistance = 25.f;  ///< m

    /// After whatever poses the parts.
    int Priority() const override { return 100; }

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    static MeshPtr Joined(const std::vector<MeshPtr>& meshes);
    void Pose(Mesh& merged, MeshPtr Part::* level);

    Ref<MeshRenderer> renderer;
    MeshPtr nearMerged;
    MeshPtr farMerged;
};

/// Draws the mesh renderers below a few objects, such as the parts of a car's wheels that spin and steer each on their
/// own, as one mesh with a slot for each material: one draw a material instead of one a part. Parts whose shader values
/// differ keep them, in draws of their own. When it is drawn it poses a copy of the meshes, at the distance's level of
/// detail, of each part that has moved since, and it follows whatever switches a part on or off or changes its mesh,
/// material or values. It takes the picture alone: each part still casts its own shadow. Renderers with more than one
/// coarser level draw themselves.
class MergedRenderers : public Renderer {
public:
    explicit MergedRenderers(std::vector<Ref<Object>> roots) : roots(std::move(roots)) {}

    /// The draws it makes of the parts it has taken, near and from afar.
    size_t SlotCount() const { return groups.size(); }

    /// After whatever changes the parts.
    int Priority() const override { return 100; }

    void Submit(RenderQueue& queue) override;

private:
    enum Level { kNear, kFar };

    /// A taken renderer as it was when the merged meshes were last joined.
    struct Piece {
        Ref<MeshRenderer> renderer;
        MeshPtr near;
        MeshPtr far;  ///< none without a coarser level
        uint32_t nearVersion = 0;
        uint32_t farVersion = 0;
        std::vector<int> groups;                    ///< for each slot of `near`; -1 for one without a material
        std::array<std::optional<Mat4>, 2> placed;  ///< at each level, where it was last posed in this object's space

        bool operator==(const Piece& other) const {
            return renderer.Get() == other.renderer.Get() && near == other.near && far == other.far &&
                   nearVersion == other.nearVersion && farVersion == other.farVersion && groups == other.groups;
        }
    };
    /// What the slots of one draw share, with the shader values of the first part found, `piece`, and its `slot`.
    struct Group {
        MaterialPtr material;
        float farDistance;
        size_t piece;
        size_t slot;
    };
    struct Found {
        std::vector<Piece> pieces;
        std::vector<Group> groups;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    /// The parts below the roots, or of them only those it has taken.
    Found Find(bool takenOnly = false) const;
    void Join(Found found);
    /// While every piece's renderer is there, which `Submit` sees to.
    void Pose(Level level);
    Mat4 Placed(const Object& part) const;
    Bounds PartsBounds() const;
    void Release();

    std::vector<Ref<Object>> roots;
    std::vector<Piece> pieces;
    std::vector<Group> groups;
    MeshPtr near;
    MeshPtr far;
    std::array<bool, 2> stale{true, true};  ///< not yet posed in this frame
};
