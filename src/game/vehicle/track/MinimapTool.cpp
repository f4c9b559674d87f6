/*
 * Sets the map up once, on creation: it adds markers to the cars, clears the camera's background
 * and samples the spline into the line renderer. The spline has to be usable by then, or none of
 * this happens.
 */
#include "game/vehicle/track/MinimapTool.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/ContentCatalogue.h"
#include "engine/scene/Scene.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/track/SplineTool.h"

namespace Durvane {

void MinimapTool::OnCreate() {
    if (!SplineTool::isUsable(Spline)) return;
    addMarkers();
    // The map is laid over the main picture, which must show through.
    if (Camera* camera = Get<Camera>()) camera->background = Color::Clear();

    LineRenderer* line = Get<LineRenderer>();
    if (!line || DrawSteps < 1) return;
    line->width = LineWidth;
    line->points.clear();
    // Includes the last step, so 100 steps give 101 points and the line reaches the end of the
    // path.
    for (int step = 0; step <= DrawSteps; ++step) {
        line->points.push_back(Spline->getPoint(Spline->mPath->MaxParam() * step / DrawSteps));
    }
}

void MinimapTool::addMarkers() const {
    const Template* marker = ContentCatalogue::Get().FindTemplate(kMarker);
    if (!marker) return;
    for (const Vehicle* car : VehicleList) {
        if (car) scene::Instantiate(*marker, car->GetObject(), {math::kUp}).SetLocalScale(Vec3(VehicleQuadSize));
    }
}

}  // namespace Durvane
