#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class Picture;
class ProfileUpdateHandler;

/// One avatar of the editor's picker. A press chooses it.
class AvatarIconSlot : public Component {
public:
    Ref<Picture> iconImage;
    Ref<ProfileUpdateHandler> profileUpdateHandler;
    Ref<Object> tickObject;

    void SetupSlot(Sprite picture, int index);
    void SelectFlag();
    void Select();
    void UnSelect();

protected:
    void OnStart() override;

    int _index = -1;
};

/// One country of the editor's picker.
class CountryIconSlot : public AvatarIconSlot {
public:
    void SetupSlot(std::string countryName, Sprite picture, int index);
    void SelectFlag();
    const std::string& CountryName() const { return _countryName; }

private:
    void OnStart() override;

    std::string _countryName;
};
