#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class Label;
class Picture;
struct ProfileData;

/// The profile card: avatar, frame, name, id, flag and level. It draws the local player, or any profile it is given.
class ProfilePanel : public Component {
public:
    Ref<Picture> avatarImage;
    Ref<Picture> frameImage;
    Ref<Picture> flagImage;
    Ref<Label> nameText;
    Ref<Label> userIDText;
    Ref<Label> levelText;
    std::vector<Sprite> allAvatarsSprites;
    std::vector<Sprite> allFramesSprites;

    static constexpr int kFrameLimit = 10;  ///< frames that the first draw waits for the record

    /// The local player, from the record; it copies the progress into the record's profile part, in memory only.
    void ShowProfileData();
    void ShowProfileData(const ProfileData& playerData);
    void CopyUserIDToClipboard();
    void DisableChangePhotoButton();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine FirstDraw();
};

/// Hides the buttons of `root`, hidden ones included, whose label asks to change the photo. `owner` names the logger.
void HideChangePhotoButtons(Object& root, std::string_view owner);
