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

    /// Draws the map whole. `camera` is the queue of the picture that the shadows are for; a `coarse` map takes the
    /// coarsest look of every caster.
    void Draw(Device& device, RenderPass pass, const RenderQueue& camera, Vec3 centre, const Shape& shape,
              bool coarse = false);
    /// Starts a map that `DrawPart` draws over `parts` calls, a share of the triangles each, so that no one frame
    /// carries them all. Levels of detail are chosen for the camera as it is now.
    void Begin(RenderPass pass, const RenderQueue& camera, Vec3 centre, const Shape& shape, int parts = 1,
               bool coarse = false);
    /// Draws the next share; true once the map is whole. The casters must stay as they were between the parts.
    bool DrawPart(Device& device);

    /// What a map of this shape about `centre` draws for the picture whose queue is `camera`.
    static RenderQueue Casters(RenderPass pass, const RenderQueue& camera, Vec3 centre, const Shape& shape);

    /// Frees the map's texture; the next draw makes it again.
    void Release();

    bool IsWhole() const { return part >= parts; }
    bool HasCasters() const { return hasCasters; }
    Vec3 Centre() const { return centre; }
    const Shape& GetShape() const { return shape; }
    GLuint Depths() const { return depths; }
    float TexelSize() const { return shape.size > 0 ? 2.f * shape.radius / shape.size : 0.f; }
    /// From the world to texture coordinates and depth.
    Mat4 ToTexture() const;

private:
    /// What the casters are chosen for.
    struct Viewer {
        RenderPass pass = RenderPass::SceneryShadows;
        Vec3 eye;
        Quat rotation;
        float detailScale = 1.f;
        LayerMask layers;
        bool coarse = false;
    };

    void Bind();

    Viewer viewer;
    int part = 0;
    int parts = 0;
    Shape shape;
    Vec3 centre;
    Mat4 viewProjection{1.f};
    bool hasCasters = false;
    int allocatedSize = 0;
    TextureHandle depths;
    FramebufferHandle framebuffer;
};

}  // namespace gl
