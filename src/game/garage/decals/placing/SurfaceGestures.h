#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

class Camera;
class DecalProjector;
class GarageOrbitCamera;

/// Moves a decal's preview over the car under one finger, facing into the surface, and turns it with two; a pinch is
/// left to the kind of decal. Lifting one of two fingers moves nothing until all are up.
class SurfaceGestures : public Component {
public:
    /// Extra room off the paint while the preview is being placed.
    static constexpr float GARAGE_VISUAL_LIFT = 0.05f;

    Ref<Camera> cam;  ///< the main camera when not set
    LayerMask paintLayer;
    Ref<Object> previewDecal;
    Ref<GarageOrbitCamera> orbitCamera;
    float surfaceOffset = 0.01f;
    float moveRayDistance = 1000.f;
    float moveSmooth = 18.f;  ///< per second
    float rotateSensitivity = 1.f;
    bool followSurfaceWhileMoving = false;
    bool clampY = false;
    float minY = -10.f;
    float maxY = 10.f;
    bool paintingEnabled = true;

    void EnablePainting(bool status) { paintingEnabled = status; }
    void ResetUserRotation();

    float UserZRotation() const { return userZRotation; }

protected:
    /// Two fingers that were `before` pixels apart are `after` apart.
    virtual void Pinch(float /*before*/, float /*after*/) {}

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    Camera* Eye() const;
    bool CastRay(Vec2 screenPoint);
    /// Whether the placement ray through a point meets the car, leaving the last hit as it was.
    bool Hits(Vec2 screenPoint) const;
    void MoveTowards(Vec2 screenPoint);
    void OrientBy(Vec3 normal);
    void LockHitNormal();
    void Unlock();

    float userZRotation = 0.f;  ///< degrees
    float lastPinchDist = 0.f;
    float lastTwistAngle = 0.f;
    bool twoFingerActive = false;
    bool ignoreSingleUntilAllReleased = false;
    RayHit hit;
    bool hasHit = false;
    Vec3 lockedNormal{0.f, 1.f, 0.f};
    bool normalLocked = false;
};
