#pragma once

#include "game/vehicle/track/GuiComponent.h"

class Camera;
class DrawList;
class OrbitCamera;

namespace Durvane {
class SplineTool;
}

/// The proving ground's own window: changes the scene and switches telemetry and debug lines. Also lays the minimap
/// over the picture.
class ProvingGroundPanel : public Durvane::GuiComponent {
public:
    /// The telemetry is that of the car it follows.
    Ref<OrbitCamera> chaseCamera;
    Ref<Durvane::SplineTool> spline;
    Ref<Camera> minimap;
    bool showTelemetry = false;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void drawGui() override;
    void PaintMinimap(DrawList& list) const;
};
