#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Durvane {

class SplineTool;
class Vehicle;

/// Gives the camera and the line renderer on its object a track to show from above, and each car a marker.
class MinimapTool : public Component {
public:
    /// The marker's key in the content catalogue, and its name below each car.
    static constexpr const char* kMarker = "minimapQuad";

    Ref<SplineTool> Spline;
    int DrawSteps = 100;
    float LineWidth = 1.f;  ///< m
    std::vector<Ref<Vehicle>> VehicleList;
    float VehicleQuadSize = 25.f;  ///< m

private:
    void OnCreate() override;
    void addMarkers() const;
};

}  // namespace Durvane
