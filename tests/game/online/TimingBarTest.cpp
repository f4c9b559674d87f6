#include "engine/ui/RectTransform.h"
#include "game/online/roleplay/TimingBarMiniGame.h"
#include "support/EngineTest.h"

namespace {

using Zone = TimingBarMiniGame::HitZone;

class TimingBar : public EngineTest {
protected:
    /// A bar 300 wide and 60 high, with the default margins and gaps.
    TimingBarMiniGame& Bar(const TimingBarMiniGame::DifficultyPreset& preset) {
        Object& object = scene::NewObject("Bar");
        auto& rect = object.Add<RectTransform>();
        rect.width = 300.f;
        rect.height = 60.f;
        auto& bar = object.Add<TimingBarMiniGame>();
        bar.barContainer = rect;
        bar.greenZone = object.AddChild("Green").Add<RectTransform>();
        bar.difficultyPresets = {preset};
        return bar;
    }

    inline static const TimingBarMiniGame::DifficultyPreset kNightmare{"Nightmare", 0.05f, 0.03f, 3.2f};
};

TEST_F(TimingBar, TheGreenZoneLiesAtTheRightEndAndTheGapsMiss) {
    TimingBarMiniGame& bar = Bar(kNightmare);
    EXPECT_EQ(bar.GetCurrentZone(140.f), Zone::None);  // before any layout
    bar.StartGame();
    ASSERT_TRUE(bar.IsActive());

    // U = 300 - 10 - 10 - 2 x 8 = 264: red from -140 to 102.88, orange 7.92 wide, green 13.2 wide ending at 140.
    EXPECT_NEAR(*bar.greenZone->width, 13.2f, 1e-4f);
    EXPECT_NEAR(bar.greenZone->anchoredPosition.x, 140.f - 6.6f, 1e-4f);
    const struct {
        float x;
        Zone zone;
    } table[] = {{-141.f, Zone::None}, {-140.f, Zone::Red},   {102.8f, Zone::Red},
                 {106.f, Zone::None},  {111.f, Zone::Orange}, {120.f, Zone::None},
                 {127.f, Zone::Green}, {140.f, Zone::Green},  {141.f, Zone::None}};
    for (const auto& [x, zone] : table) EXPECT_EQ(bar.GetCurrentZone(x), zone) << "at " << x;
}

TEST_F(TimingBar, WithoutAGapTheBorderCountsForTheZoneBeforeIt) {
    TimingBarMiniGame& bar = Bar(kNightmare);
    bar.zoneGap = 0.f;
    bar.StartGame();
    // U = 280: red 257.6 and orange 8.4 wide, so orange ends and green begins at 126.
    EXPECT_EQ(bar.GetCurrentZone(126.f), Zone::Orange);
    EXPECT_EQ(bar.GetCurrentZone(126.01f), Zone::Green);
}

}  // namespace
