#include "game/shell/helpers/TikTokPanel.h"

#include "engine/core/RunLocal.h"
#include "engine/platform/Desktop.h"
#include "engine/scene/Scene.h"
#include "game/economy/wallet/TopBarHUD.h"

namespace {

RunLocal<bool> hasPlayedThisSession;
RunLocal<bool> popupShownThisSession;

}  // namespace

void TikTokPanel::SetPlayerPlayed() {
    hasPlayedThisSession = true;
}

void TikTokPanel::OpenLink() {
    platform::OpenUrl(tiktokLink);
}

void TikTokPanel::OnEnable() {
    if (topBarHUD) topBarHUD->HideHUD();
}

void TikTokPanel::OnStart() {
    const bool due = *hasPlayedThisSession && !*popupShownThisSession;
    if (due) popupShownThisSession = true;
    SetActive(popup, due);
}

// The invitation stands where the bar's wallet stands: a popup that brings the bar back on closing, as the new-car
// announcement does, would put the coins under its text.
void TikTokPanel::OnLateUpdate() {
    if (topBarHUD) topBarHUD->HideHUD();
}

void TikTokPanel::OnDisable() {
    if (topBarHUD) topBarHUD->ShowHUD();
}
