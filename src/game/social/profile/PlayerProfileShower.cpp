/*
 * Copies id, name, avatar, level and XP from the player data into the compact profile. It draws
 * once when enabled and again at each OnProfileUpdated until it is disabled. Without player data
 * it logs a warning and leaves the widgets as they are.
 */
#include "game/social/profile/PlayerProfileShower.h"

#include <algorithm>

#include "engine/platform/Desktop.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/common/EventHandler.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/economy/levels/LevelsScriptable.h"
#include "game/playerdata/DataHandler.h"
#include "game/social/profile/LevelProgress.h"

namespace {

constexpr size_t kShownIdLength = 8;
constexpr float kSmallestSpan = 0.0001f;

}  // namespace

void PlayerProfileShower::OnEnable() {
    // Drawn at once because the event only reports later changes, and those made while this was
    // disabled were not heard.
    ShowProfileData();
    EventHandler::OnProfileUpdated.Add(*this, &PlayerProfileShower::ShowProfileData);
}

void PlayerProfileShower::OnDisable() {
    EventHandler::OnProfileUpdated.Remove(*this);
}

void PlayerProfileShower::ShowProfileData() {
    const auto data = DataHandler::TryGetExisting();
    if (!data) {
        Log::Warning("[PlayerProfileShower] DataHandler or playerData not ready, skipping.");
        return;
    }
    const PlayerData& pd = data->inGameData->playerData;
    // The level table must have entries, since the bar is measured against its thresholds.
    if (levelFiller && levels && !levels->AllLevels.empty()) {
        const LevelProgress progress = LevelProgress::Of(*levels, pd.currentLevel, pd.XP);
        // At the top level there is no span, and the bar keeps what it shows.
        if (progress.span > kSmallestSpan) levelFiller->fillAmount = progress.Fill();
    }
    const std::string& id = pd.playerID;
    if (userIDText) {
        userIDText->SetText("ID : " + (id.size() >= kShownIdLength ? id.substr(0, kShownIdLength) + "..." : id));
    }
    LocaleFontSwitcher::ApplyLocalizedText(userNameText, pd.playerName);
    if (profilePictureImage && !allAvatarsSprites.empty()) {
        const int last = static_cast<int>(allAvatarsSprites.size()) - 1;
        // The saved index is clamped into the list: with 5 avatars, -1 shows the first and 9 the
        // last.
        profilePictureImage->sprite = allAvatarsSprites[std::clamp(pd.playerAvatarIndex, 0, last)];
    }
    if (levelText) levelText->SetText(std::to_string(pd.currentLevel));
}

void PlayerProfileShower::CopyUserIDToClipboard() {
    // Copies the whole id, not the shortened one on the label.
    if (const auto data = DataHandler::TryGetExisting()) platform::SetClipboard(data->inGameData->playerData.playerID);
}
