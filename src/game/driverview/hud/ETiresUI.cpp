/*
 * Sets up the shared HUD for an assigned root and turns the needle by road speed.
 */
#include "game/driverview/hud/ETiresUI.h"

#include "game/common/settings/UnitsManager.h"
#include "net/rooms/Client.h"

namespace {

constexpr float kMilesPerKilometre = 0.621371f;

}  // namespace

void ETiresUI::SetupUI() {
    if (!TakeVehicle()) return Log::Error("ETiresUI: Vehicle missing.");
    if (!uiRoot) {
        uiRoot = FindOrCreateRoot();
        return Log::Error("ETiresUI: uiRoot not assigned.");
    }
    BindElements();
    Log::Error("Found {}", rooms::Client::Get().LocalPlayer().nickname);
}

float ETiresUI::NeedleTurn() const {
    const float shown = UnitsManager::ToDisplaySpeed(Speedometer::ShownSpeed(*Vehicle));
    // The full scale follows the displayed unit: 320 km/h becomes about 198.8 mph. The lower bound
    // of 1 prevents a division by zero.
    const float fullScale = std::max(maxSpeedKmh * (UnitsManager::IsMPH() ? kMilesPerKilometre : 1.f), 1.f);
    return TachRange * math::Clamp01(shown / fullScale);
}
