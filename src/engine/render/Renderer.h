#pragma once

#include <vector>

#include "engine/scene/Component.h"

class RenderQueue;

/// Base of every component that shows up in a camera's picture, while it is enabled.
class Renderer : public Component {
public:
    static const std::vector<Renderer*>& All();

    /// Adds whatever of it the queue's view can see. Called once for each camera and each shadow map.
    virtual void Submit(RenderQueue& queue) = 0;
    /// Adds the occluders of it that the queue's view can see, before any renderer submits; for the picture of a
    /// perspective view.
    virtual void AddOccluders(RenderQueue&) {}

    int Priority() const override { return kEnginePriority; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    size_t listIndex = 0;
};
