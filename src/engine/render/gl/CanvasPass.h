#pragma once

#include "engine/math/Vector.h"
#include "engine/render/gl/Handle.h"

class DrawList;

namespace gl {

class Device;

/// Draws draw lists into the bound target.
class CanvasPass {
public:
    explicit CanvasPass(Device& device) : device(device) {}

    /// Feeds the shader's inputs from the bound buffer of draw list vertices.
    static void SetLayout();

    void DrawOnScreen(const DrawList& list, Vec2 screenSize);
    void DrawInWorld(const DrawList& list, const Mat4& toPicture, bool depthTest);

private:
    void Upload(const DrawList& list);
    void Draw(const DrawList& list, const Mat4& toPicture, bool inPixels);

    Device& device;
    VertexArrayHandle layout;
    BufferHandle vertices;
    BufferHandle indices;
};

}  // namespace gl
