#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class Label;
class Picture;
struct LevelsScriptable;

/// The compact profile of the garage's top bar: id, name, avatar, level and the bar to the next level.
class PlayerProfileShower : public Component {
public:
    Ref<Label> userIDText;
    Ref<Label> levelText;
    Ref<Label> userNameText;
    Ref<Picture> profilePictureImage;
    std::vector<Sprite> allAvatarsSprites;
    Ref<Picture> levelFiller;
    std::shared_ptr<const LevelsScriptable> levels;

    void ShowProfileData();
    void CopyUserIDToClipboard();

private:
    void OnEnable() override;
    void OnDisable() override;
};
