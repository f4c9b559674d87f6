#pragma once

#include "engine/scene/Scene.h"

/// Hides a button whenever its own object is shown.
class DisablePrevButton : public Component {
public:
    Ref<Object> prevButton;

private:
    void OnEnable() override { SetActive(prevButton, false); }
};
