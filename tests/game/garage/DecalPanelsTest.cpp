/*
 * Sets up the small widgets around the sticker editor by hand and checks what they show: slots,
 * toggles, the pose picture, the drawer, the section switcher and the projectors' materials. A
 * test fills a component's public fields, then sets it going by activating its object, calling it
 * or running frames. Results are read back from the widgets, and some warnings from the log. Where
 * a component acts on being activated, its object stays hidden until the fields are filled.
 */
#include "engine/render/DecalProjector.h"
#include "engine/render/Texture.h"
#include "engine/ui/Ui.h"
#include "game/garage/customization/TogglePanels.h"
#include "game/garage/decals/DecalSelectManager.h"
#include "game/garage/decals/DecalsPanel.h"
#include "game/garage/decals/panel/DecalCategorySlotPopulator.h"
#include "game/garage/decals/panel/ResetDecalUI.h"
#include "game/garage/decals/placing/CameraImageHandler.h"
#include "game/garage/decals/placing/DecalMaterialInstanceCreator.h"
#include "support/EngineTest.h"
#include "support/LogWatcher.h"

namespace {

class DecalPanels : public EngineTest {
protected:
    Canvas& canvas = ui::ScreenCanvas("Canvas");
};

// Three children stand in the grid and the target is eight, so five slots are made, with decals 40
// to 44. The numbering starts at firstGeneratedDecalIndex itself and does not count the children
// that were there before.
TEST_F(DecalPanels, APopulatorAddsTheMissingSlotsOnceFollowingTheFirstGeneratedDecal) {
    Object& grid = ui::Column(canvas).Named("Grid").GetObject();
    for (int i = 0; i < 3; ++i) ui::Element(grid, "made");
    grid.SetActive(false);
    auto& populator = grid.Add<DecalCategorySlotPopulator>();
    populator.targetSlotCount = 8;
    populator.firstGeneratedDecalIndex = 40;
    populator.slotTemplate = [](Object& parent) -> DecalSlot& { return ui::Element(parent, "slot").Add<DecalSlot>(); };
    grid.SetActive(true);
    std::vector<int> shown;
    for (const DecalSlot* slot : grid.GetAllInChildren<DecalSlot>()) shown.push_back(slot->DecalIndex());
    EXPECT_THAT(shown, testing::ElementsAre(40, 41, 42, 43, 44));
    EXPECT_NE(grid.Find("Image (3)"), nullptr);
    // A second opening finds eight children already there and must not add five more.
    grid.SetActive(false);
    grid.SetActive(true);
    EXPECT_EQ(grid.ChildCount(), 8);

    Object& bare = ui::Column(canvas).Named("Bare").GetObject();
    bare.SetActive(false);
    // No slotTemplate is given although two slots are wanted, so the populator has to report it,
    // by object name, instead of calling an empty function.
    bare.Add<DecalCategorySlotPopulator>().targetSlotCount = 2;
    bare.SetActive(true);
    EXPECT_EQ(LogWatcher::Count("[DecalCategorySlotPopulator] Missing slot template on 'Bare'."), 1);
}

TEST_F(DecalPanels, EachOpeningTurnsOnTheSideCameraAndMovingAndOnlyThose) {
    Object& page = ui::Column(canvas).Named("Page").GetObject();
    std::vector<Ref<Toggle>> cameras;
    std::vector<Ref<Toggle>> actions;
    for (int i = 0; i < 4; ++i) cameras.emplace_back(ui::Toggle(page));
    for (int i = 0; i < 3; ++i) actions.emplace_back(ui::Toggle(page));
    // Other toggles are on beforehand, so the test also shows that opening switches these off. The
    // defaults are camera 2 and action 0.
    cameras[0]->SetOn(true);
    actions[2]->SetOn(true);
    page.SetActive(false);
    auto& reset = page.Add<ResetDecalUI>();
    reset.toggleDefultCam = cameras;
    reset.toggleDefultAction = actions;
    page.SetActive(true);
    const auto states = [](const std::vector<Ref<Toggle>>& toggles) {
        std::vector<bool> on;
        for (const Ref<Toggle>& toggle : toggles) on.push_back(toggle->IsOn());
        return on;
    };
    EXPECT_THAT(states(cameras), testing::ElementsAre(false, false, true, false));
    EXPECT_THAT(states(actions), testing::ElementsAre(true, false, false));
}

TEST_F(DecalPanels, ThePosePictureMirrorsTheLeftSideAndWarnsOutsideItsList) {
    auto& picture = ui::Picture(canvas);
    Object& poses = ui::Row(canvas).Named("Poses").GetObject();
    auto& handler = canvas.GetObject().Add<CameraImageHandler>();
    handler.cameraImageSprite = picture;
    handler.cameraPositionPanel = poses;
    // The widths help tell the pictures apart: 50 belongs to index 3 alone. Four entries make 4
    // the first index outside the list.
    for (int width : {40, 60, 60, 50}) handler.allCameraImageSprites.push_back({Texture::Create(Image(width, 20))});
    handler.SwitchCameraImage(1);
    EXPECT_LT(picture.GetObject().LocalScale().x, 0.f);
    EXPECT_FALSE(poses.IsActiveSelf());
    handler.SwitchCameraImage(3);
    EXPECT_GT(picture.GetObject().LocalScale().x, 0.f);
    EXPECT_EQ(picture.GetRect().width, 50.f);
    handler.SwitchCameraImage(4);
    EXPECT_EQ(LogWatcher::Count("Index out of range for camera images."), 1);
    EXPECT_EQ(picture.sprite.texture, handler.allCameraImageSprites[3].texture);
}

TEST_F(DecalPanels, TheDrawerSlidesShutAndOpenWithItsHandlePointingOnward) {
    auto& column = ui::Column(canvas).Named("Drawer");
    auto& handle = ui::Label(column, "<");
    auto& frame = canvas.GetObject().Add<DecalsPanel>();
    frame.panel = column.GetObject();
    frame.texts.emplace_back(handle);
    frame.shutX = -500.f;
    // OpenPanel works as a switch: the drawer starts open, so the first call shuts it to shutX and
    // the second brings it back to 0. The extra 0.1 lets the slide finish, which the exact
    // comparisons of the position depend on.
    frame.OpenPanel();
    RunFor(DecalsPanel::kSlideTime + 0.1);
    EXPECT_FALSE(frame.IsOpen());
    EXPECT_EQ(column.GetRect().anchoredPosition.x, -500.f);
    EXPECT_EQ(handle.GetText(), ">");
    frame.OpenPanel();
    RunFor(DecalsPanel::kSlideTime + 0.1);
    EXPECT_EQ(column.GetRect().anchoredPosition.x, 0.f);
    EXPECT_EQ(handle.GetText(), "<");
}

TEST_F(DecalPanels, TogglePanelsShowOneSectionAndKeepOneToggleOn) {
    auto& strip = ui::Row(canvas);
    auto& list = ui::List(canvas);
    auto& switcher = canvas.GetObject().Add<TogglePanels>();
    for (int i = 0; i < 3; ++i) {
        switcher.toggles.emplace_back(ui::Toggle(strip));
        switcher.panels.emplace_back(ui::Column(list).GetObject());
    }
    switcher.scrollRect = list;
    Step();
    EXPECT_TRUE(switcher.panels[0]->IsActiveSelf());
    switcher.toggles[2]->SetOn(true);
    EXPECT_FALSE(switcher.panels[0]->IsActiveSelf());
    EXPECT_TRUE(switcher.panels[2]->IsActiveSelf());
    EXPECT_FALSE(switcher.toggles[0]->IsOn());
    // Switching off the toggle that is on is undone at once, or no section would be left chosen.
    switcher.toggles[2]->SetOn(false);
    EXPECT_TRUE(switcher.toggles[2]->IsOn());
    EXPECT_TRUE(switcher.panels[2]->IsActiveSelf());
}

TEST_F(DecalPanels, EachProjectorGetsAMaterialOfItsOwnAndLetsItGoWithIt) {
    const MaterialPtr shared = Material::Create({.name = "decal"});
    std::vector<Ref<DecalProjector>> projectors;
    for (int i = 0; i < 2; ++i) {
        const BuildScope scope;
        Object& place = scene::NewObject("place");
        auto& projector = place.Add<DecalProjector>();
        projector.material = shared;
        place.Add<DecalMaterialInstanceCreator>();
        projectors.emplace_back(projector);
    }
    Step();
    // Own copies matter because a texture set on a shared material would show on both projectors.
    // The copy still keeps the name of its source.
    EXPECT_NE(projectors[0]->material, shared);
    EXPECT_NE(projectors[0]->material, projectors[1]->material);
    EXPECT_EQ(projectors[0]->material->name, "decal");
    // Once the creator is gone the projector holds no material at all; it does not fall back on
    // the shared one.
    projectors[0]->GetObject().Get<DecalMaterialInstanceCreator>()->Destroy();
    EXPECT_EQ(projectors[0]->material, nullptr);
}

}  // namespace
