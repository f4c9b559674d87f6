/*
 * Keeps the player's edits apart from the record until they are saved. OnEnable copies the stored
 * avatar and country into the selected indices, which the Select methods then change along with
 * the preview, while the edited name stays in the input field. Save checks the name and commits
 * all three; ResetValues drops the edits by loading the stored values again and closes the editor,
 * as Save does once it has saved.
 */
#include "game/social/profile/ProfileUpdateHandler.h"

#include "engine/core/Text.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/InputField.h"
#include "game/common/EventHandler.h"
#include "game/playerdata/DataHandler.h"
#include "game/social/countries/CountryDataHandler.h"
#include "game/social/profile/IconSlots.h"
#include "game/social/profile/ProfilePanel.h"

namespace {

// An index outside the list gives null, which ShowIn turns into an empty sprite, so a stored index
// past the list clears the picture instead of reading beyond it.
const Sprite* At(const std::vector<Sprite>& sprites, int index) {
    return index >= 0 && index < std::ssize(sprites) ? &sprites[index] : nullptr;
}

void ShowIn(Picture* picture, const Sprite* sprite) {
    if (picture) picture->sprite = sprite ? *sprite : Sprite();
}

}  // namespace

// A slot's place in its list is the index it stands for, so reordering the slots changes what a
// stored index means. The slot of the player's current choice is spared the UnSelect; without
// data, none is.
void ProfileUpdateHandler::OnStart() {
    const auto data = DataHandler::TryGetExisting();
    const PlayerData* pd = data ? &data->inGameData->playerData : nullptr;
    for (size_t i = 0; i < allCountrySlots.size(); ++i) {
        CountryIconSlot* slot = allCountrySlots[i];
        if (!slot) continue;
        const int index = static_cast<int>(i);
        slot->SetupSlot(CountryDataHandler::GetCountryNameByIndex(index),
                        CountryDataHandler::GetCountryFlagByIndex(index), index);
        if (!pd || pd->location != index) slot->UnSelect();
    }
    for (size_t i = 0; i < allAvatarSlots.size(); ++i) {
        AvatarIconSlot* slot = allAvatarSlots[i];
        if (!slot) continue;
        const int index = static_cast<int>(i);
        slot->SetupSlot(i < allAvatars.size() ? allAvatars[i] : Sprite(), index);
        if (!pd || pd->playerAvatarIndex != index) slot->UnSelect();
    }
}

void ProfileUpdateHandler::OnEnable() {
    SetPlayerNameError(false);
    const auto data = DataHandler::TryGetExisting();
    if (data) {
        const PlayerData& pd = data->inGameData->playerData;
        if (playerNameInputField) playerNameInputField->SetTextWithoutNotify(pd.playerName);
        _selectedAvatarIndex = pd.playerAvatarIndex;
        _selectedCountryIndex = pd.location;
        ShowAvatar(_selectedAvatarIndex);
        if (countryFlagImage) countryFlagImage->sprite = CountryDataHandler::GetCountryFlagByIndex(pd.location);
    }
    DisableChangePhotoButton();
}

void ProfileUpdateHandler::ShowAvatar(int index) {
    ShowIn(profileAvatarImage, At(allAvatars, index));
}

// The colour is read just once, before an error can be painted: a second reading during an error
// would make the error colour the default. If the field or background is missing at creation,
// SetPlayerNameError tries again.
void ProfileUpdateHandler::CapturePlayerNameDefaultColor() {
    if (_playerNameColorCaptured || !playerNameInputField || !playerNameInputField->background) return;
    _playerNameDefaultColor = playerNameInputField->background->color;
    _playerNameColorCaptured = true;
}

void ProfileUpdateHandler::SetPlayerNameError(bool show) {
    CapturePlayerNameDefaultColor();
    if (!playerNameInputField) return;
    if (Picture* background = playerNameInputField->background; background && _playerNameColorCaptured) {
        background->color = show ? UsernameErrorColor : _playerNameDefaultColor;
    }
    if (show) playerNameInputField->Focus();
}

void ProfileUpdateHandler::Save() {
    const auto data = DataHandler::TryGetExisting();
    if (!playerNameInputField || !data) return;
    // Trimmed before the check, so a name of spaces alone counts as empty.
    const std::string requestedName = Text::Trim(playerNameInputField->GetText());
    playerNameInputField->SetTextWithoutNotify(requestedName);
    SetPlayerNameError(false);
    // A name past the limit would make every later save fail its check, so it is refused like an empty one.
    if (requestedName.empty() || Text::Utf16Length(requestedName) > kLongestNameUtf16) {
        SetPlayerNameError(true);
        return;
    }
    ProgressRecord& record = *data->inGameData;
    PlayerData& pd = record.playerData;
    pd.playerName = requestedName;
    pd.playerAvatarIndex = _selectedAvatarIndex;
    pd.location = _selectedCountryIndex;
    // Both parts get the same values before SaveData, so they agree in what is saved.
    ProfileData& profile = record.profileData;
    profile.playerName = requestedName;
    profile.playerID = pd.playerID;
    profile.playerAvatarIndex = _selectedAvatarIndex;
    profile.location = _selectedCountryIndex;
    data->SaveData(true);
    Log::Info("Name update from save is {}", requestedName);
    // Raised once the record holds the new values, so a listener that reads it sees them.
    EventHandler::OnProfileUpdated.Raise();
    Close();
}

void ProfileUpdateHandler::ResetValues() {
    SetPlayerNameError(false);
    if (const auto data = DataHandler::TryGetExisting()) {
        const PlayerData& pd = data->inGameData->playerData;
        if (playerNameInputField) playerNameInputField->SetTextWithoutNotify(pd.playerName);
        _selectedAvatarIndex = pd.playerAvatarIndex;
        ShowAvatar(_selectedAvatarIndex);
        _selectedCountryIndex = pd.location;
        // The same index is looked up here and in CountryDataHandler, so both must list the
        // countries in the same order.
        ShowIn(countryFlagImage, At(countriesFlags, _selectedCountryIndex));
    }
    Close();
}

void ProfileUpdateHandler::Close() {
    // OnEnable does not hide the pickers, so one left open here would stay open for the next
    // visit.
    SetActive(flagsPanel, false);
    SetActive(avatarsPanel, false);
    GetObject().SetActive(false);
}

void ProfileUpdateHandler::OpenFlagsPanel() {
    SetActive(flagsPanel, true);
}

void ProfileUpdateHandler::OpenAvatarsPanel() {
    SetActive(avatarsPanel, true);
}

void ProfileUpdateHandler::SelectAvatar(int index) {
    _selectedAvatarIndex = index;
    ShowAvatar(index);
    SetActive(avatarsPanel, false);
    // The chosen slot is unselected too, so any mark on it has to be set after this call.
    for (AvatarIconSlot* slot : allAvatarSlots) {
        if (slot) slot->UnSelect();
    }
}

void ProfileUpdateHandler::SelectCountry(int index) {
    _selectedCountryIndex = index;
    if (countryFlagImage) countryFlagImage->sprite = CountryDataHandler::GetCountryFlagByIndex(index);
    SetActive(flagsPanel, false);
    for (CountryIconSlot* slot : allCountrySlots) {
        if (slot) slot->UnSelect();
    }
}

void ProfileUpdateHandler::DisableChangePhotoButton() {
    HideChangePhotoButtons(GetObject(), "ProfileUpdateHandler");
}
