/*
 * Runs the applier that puts a car's tuning record onto its body and the panel that edits such a
 * record, each on a player record that the test fills first.
 */
#include "engine/ui/Ui.h"
#include "game/garage/tuning/CarTuningPanel.h"
#include "game/garage/tuning/TuningApplier.h"
#include "game/playerdata/DataHandler.h"
#include "support/EngineTest.h"
#include "support/LogWatcher.h"

namespace {

class TuningRecord : public EngineTest {
protected:
    PlayerData& Progress() { return store.inGameData->playerData; }

    DataHandler& store = scene::NewManager<DataHandler>();
};

TEST_F(TuningRecord, TheApplierFindsACarByItsKeyAndWarnsOfOneThatHasNone) {
    // Key 7 lies beyond the number of records, two, so a lookup by position would miss it.
    Progress().tuningData = {{0, {}}, {7, {.suspensionHeight = 0.04f}}};
    Ref<TuningApplier> applier;
    {
        const BuildScope scope;
        auto& car = scene::NewObject("Car");
        applier = car.Add<TuningApplier>();
        applier->carParent = car.AddChild("Body");
        applier->index = 7;
    }
    Step();
    EXPECT_FLOAT_EQ(applier->carParent->LocalPosition().y, 0.04f);

    const int warned = LogWatcher::Count("Invalid tuning index: 1");
    applier->index = 1;
    applier->ApplyTuningUpgrade();
    EXPECT_EQ(LogWatcher::Count("Invalid tuning index: 1"), warned + 1);
    // The failed lookup leaves the body at the height that record 7 gave it.
    EXPECT_FLOAT_EQ(applier->carParent->LocalPosition().y, 0.04f);
}

TEST_F(TuningRecord, ThePanelStartsACarWithoutARecordFromTheFactorysAndAHeldButtonStopsAtItsLimit) {
    Progress().tuningData.clear();
    store.inGameData->CurrentCar = 3;
    Ref<CarTuningPanel> panel;
    {
        const BuildScope scope;
        auto& canvas = ui::ScreenCanvas("Canvas");
        panel = canvas.GetObject().Add<CarTuningPanel>();
        panel->camberPlusButton = ui::Button(canvas, "Camber Plus");
        panel->camberPlusButton->onPress.Add(*panel, &CarTuningPanel::TuneCamberPlus);
    }
    Step();
    EXPECT_EQ(panel->Edited(), TuningData{});

    // Each call adds one, so 14 calls stop one short of the limit, 15. StopIncreasing ends the
    // hold that the calls began, which would otherwise go on raising the angle.
    for (int step = 0; step < 14; ++step) panel->TuneCamberPlus();
    panel->StopIncreasing();
    EXPECT_EQ(panel->Edited().frontCamberAngle, 14.f);
    // The button is not released: a second's hold has to stop by itself at 15.
    Press("Camber Plus");
    RunFor(1);
    EXPECT_EQ(panel->Edited().frontCamberAngle, 15.f);
    EXPECT_FALSE(panel->camberPlusButton->interactable);
}

}  // namespace
