#pragma once

#include "engine/scene/Scene.h"
#include "game/online/Ownership.h"

/// Hides the name tag above the player's own car.
class HideOwnNameLocal : public Component {
public:
    Ref<Object> nameplateRoot;

private:
    void OnStart() override {
        if (IsOwnedLocally(*this)) SetActive(nameplateRoot, false);
    }
};
