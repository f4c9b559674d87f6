/*
 * Draws the window that loads scenes and switches the debug aids, and lays the minimap's texture
 * over the picture. The telemetry switch takes effect in OnUpdate, which passes it on to the cars.
 * Once it is on, the chase camera must be set, as its target picks the car.
 */
#include "app/provingground/ProvingGroundPanel.h"

#include "app/provingground/ProvingGround.h"
#include "engine/debug/DebugGui.h"
#include "engine/debug/DebugLines.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "game/driverview/cameras/OrbitCamera.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/track/SplineTool.h"

namespace {

constexpr float kMinimapSize = 200.f;
constexpr float kWidth = 150.f;
constexpr float kHeight = 190.f;

}  // namespace

void ProvingGroundPanel::OnCreate() {
    // A minimap assigned after this point would not be painted.
    if (minimap) render::OnOverlay().Add(*this, &ProvingGroundPanel::PaintMinimap);
}

void ProvingGroundPanel::OnUpdate() {
    if (spline && debug::AreLinesShown()) spline->drawGizmo();
    for (Durvane::Vehicle* car : scene::FindAll<Durvane::Vehicle>()) {
        const bool shown = showTelemetry && chaseCamera->Target == &car->GetObject();
        // Every car is written each time, so telemetry goes off on the one the camera has left.
        car->mTelemetry = {Color::White(), shown, true, true, true, true, true, true, true};
    }
}

void ProvingGroundPanel::drawGui() {
    const Vec2 corner = Screen::Size() - Vec2(kWidth, kHeight) - 5.f;
    window("Proving ground", {corner.x, corner.y, kWidth, kHeight}, [this] {
        for (const char* name : provingground::kScenes) {
            if (debug::Button(name)) scene::Load(name);
        }
        debug::Toggle("Telemetry", showTelemetry);
        if (bool lines = debug::AreLinesShown(); debug::Toggle("Debug lines", lines)) debug::ShowLines(lines);
    });
}

void ProvingGroundPanel::PaintMinimap(DrawList& list) const {
    list.SetTransform(Vec2());
    // The map ends 160 short of the right edge, which leaves room for CarManager's rankings,
    // starting 125 from it.
    const Rect place{Screen::Size().x - kWidth - kMinimapSize - 10.f, 5.f, kMinimapSize, kMinimapSize};
    list.AddQuad(place, Color::White(), minimap->target.get());
}
