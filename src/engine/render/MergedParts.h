#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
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
