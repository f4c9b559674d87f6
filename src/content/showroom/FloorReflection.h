#pragma once

#include <deque>

#include "engine/render/Renderer.h"

/// Draws the meshes below `subject` a second time, upside down under the floor on which it stands.
class FloorReflection : public Renderer {
public:
    Ref<Object> subject;

    void Submit(RenderQueue& queue) override;

private:
    std::deque<Mat4> mirroredFrames;
};
