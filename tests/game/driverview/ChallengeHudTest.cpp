/*
 * Checks the tire challenge's speed needle, and that its HUD stays up during a drone flight. The
 * needle's expected angle is worked out again from the shown speed and the scale.
 */
#include <gmock/gmock.h>

#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "game/common/settings/UnitsManager.h"
#include "game/driverview/drone/DroneEvents.h"
#include "game/driverview/hud/ETiresUI.h"
#include "game/driverview/hud/GaugeUI.h"
#include "game/driverview/hud/Speedometer.h"
#include "game/shell/session/GameManager.h"
#include "game/vehicle/Vehicle.h"
#include "support/LogWatcher.h"
#include "support/PadDrive.h"

namespace {

/// The pad's drive with the challenge's HUD in place of the free-roam one, on the same instruments.
class ChallengeHud : public testing::Test, public PadDrive {
protected:
    ChallengeHud() {
        BeginDrive();
        // The free-roam gauge would turn the same needle, so it is switched off.
        session->gaugeUI->SetEnabled(false);
        LogWatcher::AllowError("Found ");
        Object& holder = scene::NewObject("Challenge HUD");
        // Kept inactive until its fields are set, so that it finds them when it is enabled.
        holder.SetActive(false);
        hud = holder.Add<ETiresUI>();
        hud->uiRoot = scene::FindObject("UICanvas");
        hud->Vehicle = Vehicle();
        holder.SetActive(true);
        RunFor(0.6);
    }

    // Local angles are read from 0 to 360, but the needle's angles are negative: 60 becomes -300.
    float Needle() const { return scene::FindObject("ibreRoot")->LocalAngles().z - 360.f; }
    float Expected() const {
        const float shown = Speedometer::ShownSpeed(Vehicle());
        return Speedometer::NeedleBaseAngle + ETiresUI::TachRange * std::min(shown / hud->maxSpeedKmh, 1.f);
    }

    Ref<ETiresUI> hud;
};

TEST_F(ChallengeHud, TheNeedleShowsTheRoadSpeedAgainstTheFullScaleWhateverTheUnit) {
    SpeedUpTo(60.f);
    Step();
    EXPECT_NEAR(Needle(), Expected(), 0.3f);
    Preferences::SetInt(UnitsManager::kUnitsKey, static_cast<int>(Units::MPH));
    Step();
    EXPECT_NEAR(Needle(), Expected(), 0.3f);

    hud->maxSpeedKmh = 20.f;
    Step();
    // The speed is now beyond the scale, so the needle stops at its end.
    EXPECT_NEAR(Needle(), -300.f, 0.01f);
}

TEST_F(ChallengeHud, StaysUpWhileTheDroneFlies) {
    DroneEvents::OnDroneActiveChanged.Raise(true);
    EXPECT_TRUE(hud->IsVisible());
}

}  // namespace
