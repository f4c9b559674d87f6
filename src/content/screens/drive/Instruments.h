#pragma once

class Box;
class Object;

/// The scale of a dial, from the needle's rest to its full turn.
struct DialScale {
    float sweep = 260.f;  ///< degrees
    int divisions = 10;
    float redFrom = 0.8f;  ///< 1 for no red zone
};

/// The parts of a driving HUD, under the names that `DrivingHud` and `GaugeUI` look for. Each takes its own place at
/// the edge of `parent`, which is as large as the screen.
namespace hud {

/// The panel "kadran" beside the pedals. Returns the column above it, for further gauges.
Box& BuildSpeedometer(Object& parent, const DialScale& scale = {});
/// The panels "traction" and "suspension", beside the steering buttons.
void BuildChassisPanels(Object& parent);
/// Above the steering buttons.
void BuildLightButtons(Object& parent);
/// The row below the minimap, which starts with the respawn button.
Box& BuildCarActions(Object& parent);

}  // namespace hud
