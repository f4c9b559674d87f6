#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/scene/Component.h"

class Texture;

/// Looks along its object's forward axis. Each frame every enabled camera with a target draws into it, and the
/// screen shows the enabled camera of the highest `order` that has none.
class Camera : public Component {
public:
    float fieldOfView = 60.f;  ///< degrees, vertical
    bool orthographic = false;
    float orthographicSize = 5.f;  ///< m, half the picture's height
    float nearPlane = 0.2f;        ///< m
    float farPlane = 6000.f;       ///< m
    LayerMask layers = LayerMask::All().Without(Layer::Preview);
    /// Shown where nothing is drawn; without one, the sky. It may be transparent.
    std::optional<Color> background;
    /// A render texture to draw into instead of the screen.
    std::shared_ptr<Texture> target;
    /// With a target: whether it is drawn in every frame that is drawn, or only in the first one after `DrawAgain`, for
    /// a picture that is kept a while.
    bool drawsEveryFrame = true;
    bool smoothEdges = false;  ///< multisamples the screen from medium quality on, for a scene that can afford it
    /// On the screen, a picture is drawn again only when something in it has changed: for a scene that often stands
    /// still, such as a room round one car.
    bool keepsStillPicture = false;
    int order = 0;  ///< of equals, the one enabled last wins

    void DrawAgain() { drawAsked = true; }
    /// Whether the frame being drawn draws into this camera's target; it takes up a `DrawAgain`.
    bool TakesTurn() { return drawsEveryFrame || std::exchange(drawAsked, false); }

    /// The camera that the screen shows, or null.
    static Camera* Main();
    static const std::vector<Camera*>& All();

    Vec2 PixelSize() const;
    float Aspect() const;
    Mat4 View() const;
    Mat4 Projection() const;

    /// x and y in pixels from the bottom left; z is the distance in front of the camera, negative behind it.
    Vec3 WorldToScreen(Vec3 point) const;
    /// Like `WorldToScreen`, with x and y from 0 to 1.
    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 pixelAndDistance) const;
    Ray ScreenToRay(Vec2 pixel) const;
    /// Whether any of the box may be in the picture, whatever stands in front of it.
    bool Sees(const Bounds& bounds) const;

    int Priority() const override { return kEnginePriority; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Vec2 HalfExtentAt(float distance) const;

    bool drawAsked = true;
};
