#pragma once

#include "engine/render/RenderQueue.h"
#include "engine/render/gl/Handle.h"

namespace gl {

class Device;

/// What the sun sees of the space around one point.
class ShadowMap {
public:
    struct Shape {
        Vec3 toSun;
        float radius = 0.f;  ///< m
        int size = 0;        ///< texels
        bool operator==(const Shape&) const = default;
    };

    /// `camera` is the queue of the picture that the shadows are for.
    void Draw(Device& device, RenderPass pass, const RenderQueue& camera, Vec3 centre, const Shape& shape);

    bool HasCasters() const { return hasCasters; }
    Vec3 Centre() const { return centre; }
    const Shape& GetShape() const { return shape; }
    GLuint Depths() const { return depths; }
    float TexelSize() const { return shape.size > 0 ? 2.f * shape.radius / shape.size : 0.f; }
    /// From the world to texture coordinates and depth.
    Mat4 ToTexture() const;

private:
    void Aim();
    void Bind();

    Shape shape;
    Vec3 centre;
    Mat4 viewProjection{1.f};
    bool hasCasters = false;
    int allocatedSize = 0;
    TextureHandle depths;
    FramebufferHandle framebuffer;
};

}  // namespace gl
