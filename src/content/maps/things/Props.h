#pragma once

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"

namespace maps {

/// Something light enough to be knocked away. It stands on its origin.
struct PropModel {
    std::string name;
    MeshPtr mesh;
    MaterialPtr material;
    std::vector<Vec3> hull;
    float mass;  ///< kg
};

PropModel ConeProp();
PropModel BarrelProp();
PropModel CrateProp();

/// An oil drum with a white band, which the fixed barrels share with the loose ones.
void ModelDrum(MeshBuilder& mesh, const Color& paint, int sides);
inline constexpr float kDrumRadius = 0.36f;
inline constexpr float kDrumHeight = 1.05f;

}  // namespace maps
