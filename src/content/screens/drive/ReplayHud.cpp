/*
 * Builds the replay's controls as a template whose root carries a `ReplayHUDManager`. `Build`
 * makes the manager first, because the exit button and the transport bar both bind their clicks to
 * its methods. `BuildTransport` in turn hands the manager the widgets that it has to update: the
 * play button's icon, the progress filler and the time label.
 */
#include "content/screens/drive/ReplayHud.h"

#include "content/screens/drive/HudStyle.h"
#include "game/driverview/replay/ReplayHUDManager.h"

namespace {

constexpr float kBarWidth = 1200.f;

void BuildTransport(Object& canvas, ReplayHUDManager& replay) {
    auto& bar = ui::Row(canvas).Pad(12.f).Background(hud::kGlass, Picture::kRound).Width(kBarWidth);
    bar.At(Anchor::Bottom, {0.f, hud::kEdge});
    hud::RoundButton(bar, "replay_10").Named("Rewind").OnClick(replay, &ReplayHUDManager::SkipBackward);
    // The chain ends in `.icon`, so the manager holds the picture inside the button and can swap
    // `playSprite` and `pauseSprite` there without touching the button itself.
    replay.pauseButtonImage = hud::RoundButton(bar, "play_arrow")
                                  .Named("Play Pause")
                                  .Colors(theme::kAccent, theme::kOnAccent)
                                  .OnClick(replay, &ReplayHUDManager::TogglePausePlay)
                                  .icon;
    hud::RoundButton(bar, "forward_10").Named("Skip").OnClick(replay, &ReplayHUDManager::SkipForward);

    replay.timerBarFiller = ui::ProgressBar(ui::Column(bar).Grow(), theme::kAccent, 12.f);
    replay.timerText = ui::Label(bar).Centered().Named("Replay Time").Width(216.f);
    hud::RoundButton(bar, "videocam").Named("Replay Camera").OnClick(replay, &ReplayHUDManager::ChangeCameraMode);
}

void Build(Object& root) {
    // Switched off before the manager and the canvas are added, so that the whole HUD comes up
    // inactive and whoever uses the template has to activate it.
    root.SetActive(false);
    auto& replay = root.Add<ReplayHUDManager>();
    replay.playSprite = Sprite::Icon("play_arrow");
    replay.pauseSprite = Sprite::Icon("pause");

    auto& canvas = ui::HudCanvas("Replay Canvas", ui::kHudOrder, &root);
    auto& badge = ui::Row(canvas, 12.f).Pad({28.f, 0.f}).Background(hud::kGlass, Picture::kRound);
    badge.Height(theme::kTouchSize).At(Anchor::TopLeft, Vec2(hud::kEdge));
    ui::Shape(badge, theme::kBad, Picture::kRound).Size(20.f);
    ui::Heading(badge, Tr("replay.title"));

    hud::RoundButton(canvas, "close")
        .Named("Exit Replay")
        .Cancels()
        .At(Anchor::TopRight, Vec2(hud::kEdge))
        .OnClick(replay, &ReplayHUDManager::ExitReplay);
    BuildTransport(canvas, replay);
}

}  // namespace

Template ReplayHud() {
    return {"Replay HUD", Build};
}
