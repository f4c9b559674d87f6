#pragma once

#include <memory>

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

    void Draw(const Camera& camera, Target& target);
    /// Frees the shadow maps, which the next scene draws afresh at the sizes it needs.
    void ReleaseShadows();

private:
    void UpdateShadows(const RenderQueue& queue, const Lighting& lighting);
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

    /// Of the view being drawn. Positions are taken relative to the eye, which keeps them exact far from the origin.
    Vec3 eye;
    Mat4 viewProjection{1.f};
    bool indoors = false;
    float sceneryShadowReach = 0.f;
    float movingShadowReach = 0.f;
};

}  // namespace gl
