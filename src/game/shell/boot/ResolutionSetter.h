#pragma once

#include "engine/render/Screen.h"
#include "engine/scene/Component.h"

/// Asks for a fixed resolution when its scene starts.
class ResolutionSetter : public Component {
public:
    int targetWidth = 1280;
    int targetHeight = 720;
    bool fullscreen = true;

private:
    void OnStart() override {
        Screen::RequestResolution({targetWidth, targetHeight, fullscreen});
        Log::Info("[ResolutionSetter] Applied {}x{}, fullscreen={}", targetWidth, targetHeight, fullscreen);
    }
};
