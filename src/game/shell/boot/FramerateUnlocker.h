#pragma once

#include "engine/Application.h"
#include "engine/scene/Component.h"

/// Lifts the frame-rate limit for the whole run.
class FramerateUnlocker : public Component {
private:
    static constexpr int kTargetFrameRate = 120;

    void OnCreate() override { GetObject().KeepAcrossScenes(); }
    void OnStart() override { Application::SetTargetFrameRate(kTargetFrameRate); }
};
