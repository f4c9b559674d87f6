#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Image.h"
#include "engine/render/gl/Handle.h"

namespace gl {

/// A picture with a depth buffer to draw into, and to use as a texture afterwards.
class Target {
public:
    /// Drops the picture if either differs from what it has. More than one sample a pixel smooths edges.
    void Configure(Vec2i size, int samples = 1);

    void Bind() const;
    /// Makes what was drawn show in `Color`.
    void Resolve() const;

    GLuint Color() const { return color; }
    Vec2i Size() const { return size; }
    int Samples() const { return samples; }
    Image Read() const;

private:
    void Attach(GLenum attachment, GLuint buffer, GLenum format) const;

    Vec2i size{0, 0};
    int samples = 1;
    TextureHandle color;
    RenderbufferHandle sampledColor;
    RenderbufferHandle depth;
    FramebufferHandle plain;
    FramebufferHandle sampled;
};

}  // namespace gl
