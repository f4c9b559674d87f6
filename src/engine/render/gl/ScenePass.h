#pragma once

#include <memory>
#include <optional>

#include "engine/render/gl/Fingerprint.h"
#include "engine/render/gl/ShadowMap.h"

class Camera;
class Texture;
struct Lighting;

namespace gl {

class CanvasPass;
class Target;

/// Draws what a camera sees: its shadow maps, then solid surfaces, the sky, and blended surfaces.
class ScenePass {
public:
    ScenePass(Device& device, CanvasPass& canvases);

    /// With `keep`, a picture that would come out as the one that the last such call left in `target` is left as it
    /// is; false then.
    bool Draw(const Camera& camera, Target& target, bool keep = false);
    /// Whether what `target` holds is the picture of a keeping draw, which a later one may leave as it is.
    bool KeepsPicture(const Target& target) const { return keptPrint && keptTarget == &target; }
    /// How many pictures were drawn into render textures so far.
    uint32_t TargetDraws() const { return targetDraws; }
    /// Frees the shadow maps, which the next scene draws afresh at the sizes it needs.
    void ReleaseShadows();

private:
    void UpdateShadows(const Camera& camera, const RenderQueue& queue, const Lighting& lighting);
    bool DrawsMovingShadows(const Camera& camera, const Lighting& lighting) const;
    Vec3 MovingShadowsCentre(const RenderQueue& queue) const;
    ShadowMap::Shape MovingShadowsShape(const Lighting& lighting) const;
    /// All that the picture depends on but the scenery's shadows.
    Fingerprint PrintOf(const Camera& camera, const Target& target, const RenderQueue& queue,
                        const Lighting& lighting) const;
    /// With the scenery's shadows as they are now; none while they are drawn in parts.
    std::optional<Fingerprint> Settled(Fingerprint print) const;
    void AddItem(Fingerprint& print, const DrawItem& item) const;
    void UploadView(const Camera& camera, const Lighting& lighting);
    uint32_t FeaturesFor(const DrawItem& item) const;
    void DrawSurface(const DrawItem& item);
    void DrawSky();
    Mat4 FromEye(const DrawItem& item) const;

    Device& device;
    CanvasPass& canvases;
    std::shared_ptr<Texture> clouds;
    BufferHandle viewBlock;
    ShadowMap sceneryShadows;
    /// Drawn in parts while `sceneryShadows` is shown, and then swapped for it.
    ShadowMap nextSceneryShadows;
    ShadowMap movingShadows;
    uint32_t shadowedScenery = 0;
    uint32_t targetDraws = 0;
    /// Of the picture that a keeping draw left, while nothing has been drawn over it.
    std::optional<Fingerprint> keptPrint;
    const Target* keptTarget = nullptr;

    /// Of the view being drawn. Positions are taken relative to the eye, which keeps them exact far from the origin.
    Vec3 eye;
    Mat4 viewProjection{1.f};
    bool indoors = false;
    float sceneryShadowReach = 0.f;
    float movingShadowReach = 0.f;
};

}  // namespace gl
