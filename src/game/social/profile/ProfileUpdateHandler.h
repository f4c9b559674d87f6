#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class AvatarIconSlot;
class CountryIconSlot;
class InputField;
class Picture;

/// The profile editor: name, avatar and country. Saving writes them to the record and its public part, saves, and
/// tells every profile view. The account's own name, which the leaderboards show, stays as it is.
class ProfileUpdateHandler : public Component {
public:
    /// A longer name could not be saved, so it counts as none.
    static constexpr size_t kLongestNameUtf16 = 4096;
    static inline const Color UsernameErrorColor{1.f, 0.58f, 0.58f, 1.f};

    Ref<InputField> playerNameInputField;
    std::vector<Sprite> allAvatars;
    std::vector<Sprite> countriesFlags;
    std::vector<Ref<CountryIconSlot>> allCountrySlots;
    std::vector<Ref<AvatarIconSlot>> allAvatarSlots;
    Ref<Picture> profileAvatarImage;
    Ref<Picture> countryFlagImage;
    Ref<Object> flagsPanel;
    Ref<Object> avatarsPanel;

    void Save();
    void ResetValues();
    void OpenFlagsPanel();
    void OpenAvatarsPanel();
    void SelectAvatar(int index);
    void SelectCountry(int index);
    void SetPlayerNameError(bool show);
    void CapturePlayerNameDefaultColor();
    void DisableChangePhotoButton();

private:
    void OnCreate() override { CapturePlayerNameDefaultColor(); }
    void OnStart() override;
    void OnEnable() override;

    void ShowAvatar(int index);
    void Close();

    int _selectedAvatarIndex = 0;
    int _selectedCountryIndex = 0;
    Color _playerNameDefaultColor{1.f, 1.f, 1.f, 1.f};
    bool _playerNameColorCaptured = false;
};
