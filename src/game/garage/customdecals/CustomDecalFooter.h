#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class Picture;

/// One saved text decal in the footer: its thumbnail and its delete button.
class CustomDecalFooterSlot : public Component {
public:
    Ref<Picture> iconImage;
    Ref<Object> deleteButton;

    void Setup(Sprite iconSprite, std::function<void()> onDelete);
    void ResetSlot();
    void OnDeleteClicked();

private:
    void OnStart() override { ResetSlot(); }

    std::function<void()> onDelete;
    Sprite icon;
};

/// The current car's saved text decals as thumbnails, by ascending decal index.
class CustomDecalFooter : public Component {
public:
    static constexpr int MaxDecals = 10;

    std::vector<Ref<CustomDecalFooterSlot>> slots;

    void Refresh();
    void OnDeleteClicked(int carId, int decalIndex);

private:
    void OnEnable() override;
    void OnDisable() override;
};
