#pragma once

#include <vector>

#include "engine/scene/Component.h"

class MeshRenderer;
class TireService;

/// Gives the tyre challenge's tyre service the rear tyres of the car's chosen rim where that rim brings its own, so
/// that those are what a pop hides and a tyre change brings back.
class CusRimApplierTireService : public Component {
public:
    int carId = 0;
    Ref<TireService> tireService;
    /// By custom rim id; an empty entry leaves the service's own tyre.
    std::vector<Ref<MeshRenderer>> rearLeftMesh;
    std::vector<Ref<MeshRenderer>> rearRightMesh;
    /// The factory rim's, at 0, on the cars whose factory rim brings its own tyres.
    std::vector<Ref<MeshRenderer>> rearLeftMesh_Manufacture;
    std::vector<Ref<MeshRenderer>> rearRightMesh_Manufacture;

    void ApplySavedRim();

private:
    void OnEnable() override;
};
