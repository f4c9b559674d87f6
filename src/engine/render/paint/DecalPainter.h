#pragma once

#include <optional>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

class Camera;
class PaintableTexture;

/// Stamps a picture on a paintable texture where a ray from a camera first meets the mesh it paints: at the texture
/// point of the hit, turned by `angle` and sized by `scale`.
class DecalPainter : public Component {
public:
    /// Where a ray met a paintable mesh.
    struct Hit {
        PaintableTexture* target;
        Vec2 uv;         ///< the mesh's texture point
        float distance;  ///< m along the ray
        bool painted;    ///< on the slot that the target paints, not on another that stands in front of it
    };

    Ref<Camera> camera;
    /// None: every enabled paintable texture in the scene.
    std::vector<Ref<PaintableTexture>> targets;
    float angle = 0.f;          ///< degrees, clockwise on the texture
    Vec3 scale{1.f, 1.f, 1.f};  ///< across and along the picture; z is kept for the depth it would have
    float width = 32.f;         ///< texels across at a scale of 1
    float reach = 100.f;        ///< m

    /// The picture to stamp from now on; none stamps nothing.
    void SetupNewDecal(TexturePtr picture);
    const TexturePtr& Picture() const { return picture; }

    /// Through a point of the camera's picture, in pixels from its bottom left. False when nothing was painted.
    bool PaintAt(Vec2 pixel);
    bool Paint(const Ray& ray);
    /// Where the ray first meets a paintable mesh within `reach`.
    std::optional<Hit> Cast(const Ray& ray) const;

private:
    TexturePtr picture;
};
