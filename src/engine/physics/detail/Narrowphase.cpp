/*
 * Answers queries against a single collider: where a ray or a moving shape first hits it, whether
 * shapes overlap it, and which of its points is nearest. Sweep::Against takes the ray or the shape
 * path, and both treat boxes apart from everything else, which goes to Bullet's own single-object
 * tests. Overlaps and closest points rest on Separation, whose result Touch interprets; meshes are
 * fed to it triangle by triangle. Nothing is kept between calls, but the collider must have a
 * shape, since its proxy is dereferenced unchecked.
 */
#include "engine/physics/detail/Narrowphase.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>

namespace physics {
namespace {

struct NearestRayResult : btCollisionWorld::RayResultCallback {
    std::optional<RayHit> hit;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool /*normalInWorldSpace*/) override {
        const int triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        hit = RayHit{.normal = FromBullet(result.m_hitNormalLocal), .triangle = triangle};
        // Returning the new fraction makes Bullet drop whatever lies farther along, so the last
        // hit stored is the nearest.
        return m_closestHitFraction = result.m_hitFraction;
    }
};

struct NearestSweepResult : btCollisionWorld::ConvexResultCallback {
    std::optional<RayHit> hit;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool /*normalInWorldSpace*/) override {
        // At fraction 0 the shape already touches at its start. Such a hit is dropped and the
        // limit left as it was, so that a surface farther on can still be found.
        if (result.m_hitFraction <= 0.f) return m_closestHitFraction;
        hit = RayHit{.point = FromBullet(result.m_hitPointLocal),
                     .normal = FromBullet(result.m_hitNormalLocal),
                     .triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1};
        return m_closestHitFraction = result.m_hitFraction;
    }
};

/// Bullet's iterative ray test is too rough for a wheel on a large box.
std::optional<RayHit> RayAgainstBox(const Sweep& sweep, const ColliderProxy& proxy) {
    const Vec3 half = FromBullet(static_cast<const btBoxShape&>(*proxy.shape).getHalfExtentsWithMargin());
    // Multiplying a vector by the basis from the left applies the inverse rotation. The ray is now
    // in the box's space, where the box is axis-aligned, and distances stay the same.
    const Ray local{FromBullet(proxy.transform.invXform(ToBullet(sweep.ray.origin))),
                    FromBullet(ToBullet(sweep.ray.direction) * proxy.transform.getBasis())};
    const auto distance = Bounds{-half, half}.Hit(local);
    if (!distance || *distance <= 0.f || *distance > sweep.length) return std::nullopt;

    const Vec3 point = local.PointAt(*distance);
    // On the face that was hit the difference is about 0, and on the other axes it is negative.
    // With half = (2, 1, 3) and point = (2, 0.5, -1) it is (0, -0.5, -2), so axis 0 wins and the
    // positive sign of x makes the normal point outwards.
    const int face = ToBullet(glm::abs(point) - half).maxAxis();
    const Vec3 normal = FromBullet(proxy.transform.getBasis().getColumn(face)) * math::Sign(point[face]);
    return RayHit{.point = sweep.ray.PointAt(*distance), .normal = normal, .distance = *distance};
}

std::optional<RayHit> RayAgainst(const Sweep& sweep, const ColliderProxy& proxy) {
    if (proxy.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) return RayAgainstBox(sweep, proxy);

    const btMatrix3x3& upright = btMatrix3x3::getIdentity();
    NearestRayResult result;
    btCollisionWorld::rayTestSingle(btTransform(upright, ToBullet(sweep.ray.origin)),
                                    btTransform(upright, ToBullet(sweep.ray.PointAt(sweep.length))), nullptr,
                                    proxy.shape.get(), proxy.transform, result);
    if (!result.hit) return std::nullopt;
    // Bullet reports a fraction of the way: 0.25 of an 8 m ray is 2 m. The callback stores no
    // point, so it is derived from the distance.
    result.hit->distance = result.m_closestHitFraction * sweep.length;
    result.hit->point = sweep.ray.PointAt(result.hit->distance);
    return result.hit;
}

std::optional<RayHit> ShapeAgainst(const Sweep& sweep, const btCollisionShape& shape, const btTransform& transform) {
    // Around the sweep's start, so that precision does not fall off with the distance from the world's origin.
    const btVector3 origin = ToBullet(sweep.ray.origin);
    const btTransform target(transform.getBasis(), transform.getOrigin() - origin);
    NearestSweepResult result;
    btCollisionWorld::objectQuerySingle(sweep.shape, ToBullet(Pose{math::kZero, sweep.rotation}),
                                        ToBullet(Pose{sweep.ray.direction * sweep.length, sweep.rotation}), nullptr,
                                        &shape, target, result, 0.f);
    if (!result.hit) return std::nullopt;
    result.hit->distance = result.m_closestHitFraction * sweep.length;
    // The sweep ran relative to its own start, so the point has to be taken back to world space.
    result.hit->point += sweep.ray.origin;
    return result.hit;
}

std::optional<RayHit> ShapeAgainst(const Sweep& sweep, const ColliderProxy& proxy) {
    if (proxy.shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return ShapeAgainst(sweep, *proxy.shape, proxy.transform);

    // The far corners of a large box would swamp the arithmetic, so only its part within reach is tested.
    const Vec3 half = FromBullet(static_cast<const btBoxShape&>(*proxy.shape).getHalfExtentsWithMargin());
    const Vec3 start = FromBullet(proxy.transform.invXform(ToBullet(sweep.ray.origin)));
    // The length of Reach() bounds the shape's extent in whatever direction the box is turned. A 1
    // m sweep with a reach of 0.5 m gives 2 m, so a box from -200 to 200 with the start at 50 is
    // cut to 48..52 on that axis. The sweep gets at most 1.5 m from its start and cannot meet the
    // cut faces.
    const float reach = sweep.length + 2.f * math::Length(sweep.Reach());
    const Bounds near{glm::max(-half, start - reach), glm::min(half, start + reach)};
    if (near.IsEmpty()) return std::nullopt;
    return ShapeAgainst(sweep, btBoxShape(ToBullet(near.Extents())), proxy.transform * ToBullet(Pose{near.Center()}));
}

/// The point is on `b`.
btPointCollector Separation(const btConvexShape& a, const btTransform& transformA, const btConvexShape& b,
                            const btTransform& transformB) {
    btVoronoiSimplexSolver simplex;
    // For shapes that intersect, this solver supplies the depth as a negative distance, which
    // Touch counts as contact.
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = transformA;
    input.m_transformB = transformB;
    btPointCollector result;
    btGjkPairDetector(&a, &b, &simplex, &penetration).getClosestPoints(input, result, nullptr);
    return result;
}

/// Bullet has no result only when the shapes are sunk too deep into each other to tell a way out.
bool Touch(const btPointCollector& separation) {
    return !separation.m_hasResult || separation.m_distance <= 0.f;
}

struct TriangleOverlap : btTriangleCallback {
    const btConvexShape& shape;
    btTransform transform;  ///< in the mesh's space
    bool found = false;

    TriangleOverlap(const btConvexShape& shape, const btTransform& transform) : shape(shape), transform(transform) {}

    void processTriangle(btVector3* corners, int /*part*/, int /*index*/) override {
        // Bullet offers no way to end the walk over the triangles early, so the rest are skipped
        // here.
        if (found) return;
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        // With Bullet's default margin the triangle would be thickened, and shapes just short of
        // it would count as touching.
        triangle.setMargin(0.f);
        found = Touch(Separation(shape, transform, triangle, btTransform::getIdentity()));
    }
};

}  // namespace

bool Sweep::IsValid() const {
    // One sum is enough for both vectors, since a NaN or an infinity in either leaves it
    // non-finite. A NaN length fails the first comparison.
    return length > 0.f && ray.direction != math::kZero && math::IsFinite(ray.origin + ray.direction);
}

Vec3 Sweep::Reach() const {
    if (!shape) return math::kZero;
    const Bounds bounds = BoundsOf(*shape, ToBullet(Pose{math::kZero, rotation}));
    // The shape need not be centred on its origin, so the farther side counts: bounds from -0.5 to
    // 1.5 give 1.5.
    return glm::max(-bounds.min, bounds.max);
}

std::optional<RayHit> Sweep::Against(Collider& collider) const {
    auto hit = shape ? ShapeAgainst(*this, collider.Proxy()) : RayAgainst(*this, collider.Proxy());
    if (hit) hit->collider = collider;
    return hit;
}

bool Overlaps(const btConvexShape& shape, const btTransform& transform, const ColliderProxy& other) {
    if (!BoundsOf(shape, transform).Intersects(other.bounds)) return false;
    // From here on everything is in the other collider's space, so a mesh's triangles can be used
    // as they are stored.
    const btTransform relative = other.transform.inverseTimes(transform);
    if (const btConvexShape* convex = other.ConvexShape()) {
        return Touch(Separation(shape, relative, *convex, btTransform::getIdentity()));
    }
    const Bounds bounds = BoundsOf(shape, relative);
    TriangleOverlap overlap(shape, relative);
    // The cast is unchecked: a collider without a convex shape must hold a btConcaveShape.
    static_cast<const btConcaveShape&>(*other.shape)
        .processAllTriangles(&overlap, ToBullet(bounds.min), ToBullet(bounds.max));
    return overlap.found;
}

bool Overlaps(const ColliderProxy& a, const ColliderProxy& b) {
    if (a.ConvexShape()) return Overlaps(*a.ConvexShape(), a.transform, b);
    return b.ConvexShape() && Overlaps(*b.ConvexShape(), b.transform, a);
}

Vec3 ClosestPointOn(const ColliderProxy& proxy, Vec3 point) {
    // A sphere of radius zero stands for the point. If it touches the collider, the point itself
    // is the answer.
    const btPointCollector separation =
        Separation(btSphereShape(0.f), ToBullet(Pose{point}), *proxy.ConvexShape(), proxy.transform);
    return Touch(separation) ? point : FromBullet(separation.m_pointInWorld);
}

}  // namespace physics
