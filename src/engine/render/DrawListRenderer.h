#pragma once

#include <functional>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

/// Shows flat UI in the world: a draw list in the x-y plane of its object, read from the object's back (looking
/// along its forward axis). One unit of the list is one local unit, so give the object a small scale.
class DrawListRenderer : public Renderer {
public:
    /// Fills the emptied list each time a camera draws it.
    std::function<void(DrawList&)> fill;
    bool depthTest = true;  ///< off: shows through walls

    void Submit(RenderQueue& queue) override;

private:
    DrawList list;
};
