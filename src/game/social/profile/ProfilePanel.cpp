/*
 * Shows the player's full profile and keeps it current while the panel is enabled. OnEnable
 * subscribes to OnProfileUpdated and starts FirstDraw, which waits for the player data before
 * drawing. Each draw first copies the shared fields from playerData into profileData, then hands
 * that to the overload that fills the widgets. The panel also hides its "change photo" buttons and
 * can copy the player's id.
 */
#include "game/social/profile/ProfilePanel.h"

#include "engine/core/Text.h"
#include "engine/platform/Desktop.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/playerdata/DataHandler.h"
#include "game/social/countries/CountryDataHandler.h"

namespace {

constexpr size_t kLongestWholeId = 12;

bool RecordReady() {
    return DataHandler::TryGetExisting() != nullptr;
}

// Clamps the index, so a stored value outside the list shows the nearest sprite: with 5 sprites,
// -1 gives the first and 7 the last. Null comes back only for an empty list, and the callers then
// keep the current picture.
const Sprite* At(const std::vector<Sprite>& sprites, int index) {
    if (sprites.empty()) return nullptr;
    return &sprites[std::clamp<int>(index, 0, static_cast<int>(sprites.size()) - 1)];
}

}  // namespace

// Finds the buttons by their label text, ignoring case, so "Change Photo" matches. Inactive
// buttons are searched too, as they could be switched on later. A button without a label counts as
// empty text and is left alone.
void HideChangePhotoButtons(Object& root, std::string_view owner) {
    for (Button* button : root.GetAllInChildren<Button>(Search::IncludeInactive)) {
        const std::string label = button->label ? button->label->GetText() : std::string();
        if (Text::ToLower(label).find("change photo") == std::string::npos) continue;
        button->interactable = false;
        button->GetObject().SetActive(false);
        Log::Info("[{}] Disabled 'Change photo' button: {}", owner, label);
    }
}

void ProfilePanel::OnEnable() {
    EventHandler::OnProfileUpdated.Add(*this, [this] { ShowProfileData(); });
    Start(FirstDraw());
    DisableChangePhotoButton();
}

void ProfilePanel::OnDisable() {
    EventHandler::OnProfileUpdated.Remove(*this);
}

// Waits frame by frame until the player data exists, for at most kFrameLimit frames. It then draws
// in either case; if the data is still missing, ShowProfileData logs a warning and a later
// OnProfileUpdated can draw the panel.
Routine ProfilePanel::FirstDraw() {
    for (int waited = 0; !RecordReady() && waited < kFrameLimit; ++waited) co_await NextFrame();
    ShowProfileData();
}

void ProfilePanel::ShowProfileData() {
    const auto data = DataHandler::TryGetExisting();
    if (!data) {
        Log::Warning("[ProfilePanel] DataHandler or player data is null. Cannot show profile data.");
        return;
    }
    // This is a reference, so the copies below change the stored profileData itself. playerData is
    // the source for these five fields; others, such as playerFrameIndex, keep the value
    // profileData already has.
    ProfileData& profile = data->inGameData->profileData;
    const PlayerData& pd = data->inGameData->playerData;
    profile.playerName = pd.playerName;
    profile.playerID = pd.playerID;
    profile.playerAvatarIndex = pd.playerAvatarIndex;
    profile.location = pd.location;
    profile.currentLevel = pd.currentLevel;
    ShowProfileData(profile);
}

void ProfilePanel::ShowProfileData(const ProfileData& p) {
    // An exception is logged and goes no further. Widgets set before it show the new profile, and
    // those after it keep their old content.
    try {
        if (const Sprite* avatar = At(allAvatarsSprites, p.playerAvatarIndex); avatar && avatarImage) {
            avatarImage->sprite = *avatar;
        }
        if (const Sprite* frame = At(allFramesSprites, p.playerFrameIndex); frame && frameImage) {
            frameImage->sprite = *frame;
        }
        LocaleFontSwitcher::ApplyLocalizedText(nameText, p.playerName);
        if (nameText) Log::Info("Name Update {}", nameText->GetText());
        Log::Info("[ProfilePanel] User ID: {}", p.playerID);
        if (userIDText) {
            // Ids of up to 12 characters show whole; one of 13 shows its first 12 and "...".
            const bool shortened = p.playerID.size() > kLongestWholeId;
            userIDText->SetText(p.playerID.empty() ? "ID : N/A"
                                : shortened        ? p.playerID.substr(0, kLongestWholeId) + "..."
                                                   : p.playerID);
        }
        if (flagImage) flagImage->sprite = CountryDataHandler::GetCountryFlagByIndex(p.location);
        if (levelText) levelText->SetText(std::to_string(p.currentLevel));
    } catch (const std::exception& error) {
        Log::Error("[ProfilePanel] Error in ShowProfileData: {}", error.what());
    }
}

void ProfilePanel::CopyUserIDToClipboard() {
    const auto data = DataHandler::TryGetExisting();
    if (!data) {
        Log::Warning("[ProfilePanel] Cannot copy user ID: DataHandler or player data is null.");
        return;
    }
    // Read from playerData and not from the label, which may hold a shortened id or "ID : N/A".
    const std::string& id = data->inGameData->playerData.playerID;
    if (id.empty()) {
        Log::Warning("[ProfilePanel] User ID is null or empty. Cannot copy to clipboard.");
        return;
    }
    platform::SetClipboard(id);
    Log::Info("[ProfilePanel] Copied user ID to clipboard: {}", id);
}

void ProfilePanel::DisableChangePhotoButton() {
    HideChangePhotoButtons(GetObject(), "ProfilePanel");
}
