/*
 * Adds traction and suspension panels to the shared driving HUD, with an rpm needle. SetUI binds
 * them by name once there are a car and a root, and DrivingHud's update then calls NeedleTurn and
 * ShowFurtherPanels. Labels and bars remember what they last showed, so small changes cost no
 * rewrite. While the component is enabled, the drone's active event hides the root and brings it
 * back.
 */
#include "game/driverview/hud/GaugeUI.h"

#include <algorithm>

#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/driverview/drone/DroneEvents.h"
#include "game/vehicle/Vehicle.h"
#include "net/rooms/Client.h"

namespace {

// The order must match `wheels`: ShowFurtherPanels takes index / 2 as the axle and an even index
// as the left side.
constexpr std::array<const char*, 4> kWheelPrefixes = {"fl", "fr", "rl", "rr"};

/// Returns the bar if it was rewritten.
Picture* ScaleBar(HudElement<Picture>& bar, float value) {
    // The magnitude is compared and drawn, so a negative value gives an upright bar. A move from
    // 0.500 to 0.503 is below the threshold and returns null.
    Picture* picture = bar.IfChanged(std::abs(value), kBarThreshold);
    if (picture) picture->GetObject().SetLocalScale({1.f, std::abs(value), 1.f});
    return picture;
}

}  // namespace

void GaugeUI::SetUI() {
    // In a room, the master's spawn order may come after the scene has started.
    if (!TakeVehicle()) return Log::Info("[GaugeUI] No car yet; the gauges take it when it comes.");
    if (!uiRoot) uiRoot = FindOrCreateRoot();
    if (!uiRoot) return Log::Error("Not Found");
    Log::Info("Found {}", rooms::Client::Get().LocalPlayer().nickname);

    BindElements();
    tractionPanel.Bind(*uiRoot, "traction");
    suspensionPanel.Bind(*uiRoot, "suspension");
    shares[0].Bind(*uiRoot, "frontShare");
    shares[1].Bind(*uiRoot, "rearShare");
    for (size_t index = 0; index < wheels.size(); ++index) {
        const std::string prefix = kWheelPrefixes[index];
        wheels[index].drive.Bind(*uiRoot, prefix + "gas");
        wheels[index].brake.Bind(*uiRoot, prefix + "brake");
        wheels[index].suspension.Bind(*uiRoot, prefix + "susp");
    }
}

void GaugeUI::OnEnable() {
    DroneEvents::OnDroneActiveChanged.Add(*this, [this](bool active) { SetUiVisible(!active); });
}

void GaugeUI::OnDisable() {
    DroneEvents::OnDroneActiveChanged.Remove(*this);
}

float GaugeUI::NeedleTurn() const {
    const Durvane::Engine& engine = Vehicle->getEngine();
    // 3500 rpm with a limit of 7000 turns the needle by -130 degrees. The lower bound of 1 covers
    // a limit of zero.
    return TachRange * math::Clamp01(engine.getRpm() / std::max(engine.getLimitRpm(), 1.f));
}

void GaugeUI::ShowFurtherPanels() {
    // Follow stands left of the && so that the panel obeys its flag even on a car with fewer than
    // two axles, whose traction values are not refreshed.
    const bool traction = tractionPanel.Follow(ShowTraction) && Vehicle->getAxleCount() >= 2;
    const bool suspension = suspensionPanel.Follow(ShowSuspension);
    for (int index = 0; index < std::ssize(wheels); ++index) {
        Durvane::Axle* axle = Vehicle->getAxle(index / 2);
        if (!axle) break;
        const Durvane::Wheel& wheel = index % 2 == 0 ? axle->getLeftWheel() : axle->getRightWheel();
        if (traction) {
            const float percent = math::Round(axle->getTorqueShare() * 100.f);
            // Both wheels of an axle reach this label; the second finds the same percentage and
            // writes nothing.
            if (auto* label = shares[index / 2].IfChanged(percent))
                label->SetText(std::to_string(math::ToInt(percent)));
            ScaleBar(wheels[index].drive, Vehicle->getEngine().getThrottle() * axle->getTorqueShare());
            ScaleBar(wheels[index].brake, wheel.getBraking());
        }
        const float compression = wheel.getSuspensionCompressRatio();
        // The colour depends on the same value as the length, so it is recomputed only when the
        // bar was rewritten.
        if (Picture* bar = suspension ? ScaleBar(wheels[index].suspension, compression) : nullptr) {
            bar->color = math::Lerp(Color::Green(), Color::Red(), compression);
        }
    }
}
