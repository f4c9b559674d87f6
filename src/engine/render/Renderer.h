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

    int Priority() const override { return kEnginePriority; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    size_t listIndex = 0;
};
