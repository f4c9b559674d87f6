#include "content/screens/drive/PauseMenu.h"

#include "content/screens/FrameCounter.h"
#include "content/screens/drive/HudStyle.h"
#include "content/screens/settings/SettingRows.h"
#include "content/sounds/Sounds.h"
#include "engine/ui/Ui.h"
#include "game/audio/ButtonSounds.h"
#include "game/shell/session/UIManager.h"

namespace {

Box& BuildPausePanel(Object& canvas, UIManager& menu) {
    auto& dialog = ui::Dialog(canvas, Tr("pause.title"), 720).Named("Pause Panel").Hidden();
    menu.resumeBtn = ui::PrimaryButton(dialog, Tr("pause.resume")).WithIcon("play_arrow").Cancels();
    menu.backBtn =
        ui::Button(dialog, Tr("pause.end")).WithIcon("flag").OnClick(menu, &UIManager::LeaveRoom).Hides(dialog);
    ui::Paragraph(dialog, Tr("pause.end_note")).FontSize(theme::kSmallSize).Tint(theme::kMuted).Centered();
    menu.pausePanel = dialog.GetObject();
    return dialog;
}

void BuildSettingsPanel(Object& canvas, UIManager& menu) {
    auto& dialog = ui::Dialog(canvas, Tr("pause.settings"), 1120).Named("Settings Panel").Hidden();
    menu.settingsCloseBtn = ui::CloseButton(dialog);
    GarageSettingsManager& settings = AddSettingsManager(dialog);
    auto& rows = ui::Column(dialog, 12);
    AddVolumeRows(rows, settings);
    AddDrivingRows(rows, settings);
    AddDisplayRows(rows, settings);
    menu.settingsPanel = dialog.GetObject();
}

}  // namespace

Box& BuildPauseMenu(UIManager& menu) {
    auto& canvas = ui::HudCanvas("Menu Canvas", ui::kMenuOrder, &menu.GetObject());
    canvas.GetObject().Add<UIButtonSfxGroup>().clickClip = sounds::Click();

    // With nothing open over the drive, the back key pauses it.
    menu.pauseBtn = hud::RoundButton(canvas, "pause").At(Anchor::TopRight, Vec2(hud::kEdge)).Cancels(true);
    // Below the pause button, so that the two come and go together. It stays out of the pause panel because closing
    // the settings starts the clock again.
    menu.settingsBtn =
        hud::RoundButton(*menu.pauseBtn, "settings").At(Anchor::Right, {theme::kTouchSize + theme::kGap, 0});

    BuildFrameCounter(canvas);
    Box& pause = BuildPausePanel(canvas, menu);
    BuildSettingsPanel(canvas, menu);
    return pause;
}
