/*
 * Turns a collision of the owner's car into a point, a normal and a force from 0 to 1 in the car's
 * space, then spreads it to bumper, paint, glass, sound, smoke and mesh vertices. With a
 * NetworkCarDamage the knock goes through that component and returns by ApplyImpact; without one
 * it goes there directly. CacheMeshSnapshots has to run before a dent, as it swaps in private
 * meshes and keeps the undamaged vertices that Repair and RefreshNormals start from. SaveState and
 * LoadState exchange the damage with a VehicleState.
 */
#include "game/carsystems/damage/RealisticCarDamage.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/carsystems/damage/BumperDamage.h"
#include "game/carsystems/damage/CarPaintDamage.h"
#include "game/carsystems/damage/CarWindowDamage.h"
#include "game/carsystems/damage/NetworkCarDamage.h"
#include "game/common/PlayMode.h"
#include "game/vehicle/VehicleState.h"

namespace {

/// The dent is centred this far inside the body from the point of contact.
constexpr float kDentDepth = 0.25f;  ///< m

// Works on a copy because RecalculateNormals overwrites the normals, and the caller's mesh has to
// keep its own.
std::vector<Vec3> ComputedNormals(const Mesh& mesh) {
    Mesh copy = mesh;
    copy.RecalculateNormals();
    std::vector<Vec3> normals;
    normals.reserve(copy.vertices.size());
    for (const Vertex& vertex : copy.vertices) normals.push_back(vertex.normal);
    return normals;
}

}  // namespace

void RealisticCarDamage::ApplyImpact(Vec3 localHitPoint, Vec3 localSurfaceNormal, float normalisedForce) {
    damageChangedSinceLastSave = true;
    // The meshes are about to differ from the set loaded last. Without the reset, loading that
    // same set again would be skipped and the new dent would stay.
    lastLoadedVertices.reset();
    ProcessImpact(localHitPoint, localSurfaceNormal, normalisedForce);
}

void RealisticCarDamage::Repair() {
    damageChangedSinceLastSave = true;
    lastLoadedVertices.reset();
    for (OriginalMeshSnapshot& snapshot : meshSnapshots) {
        if (!snapshot.runtimeMesh) continue;
        // Brings back positions and normals together, so RefreshNormals is not needed here.
        snapshot.runtimeMesh->vertices = snapshot.originalVertices;
        snapshot.runtimeMesh->MarkChanged();
    }
    if (frontBumper) frontBumper->Repair();
    if (rearBumper) rearBumper->Repair();
    if (paintDamage) paintDamage->Repair();
    if (windowDamage) windowDamage->Repair();
    totalHits = 0;
    SetActive(smokeEffect, false);
}

void RealisticCarDamage::RepairAndBroadcast() {
    if (networkDamage) return networkDamage->BroadcastRepair();
    Repair();
}

void RealisticCarDamage::SaveState(Durvane::VehicleState& state) {
    // The vertices are copied only after ApplyImpact or Repair, or when nothing is cached yet.
    // States saved in between share one set, which is what lets LoadState compare pointers instead
    // of vertices.
    if (damageChangedSinceLastSave || !cachedMeshVertices) {
        damageChangedSinceLastSave = false;
        auto sets = std::make_shared<std::vector<std::vector<Vec3>>>();
        for (const OriginalMeshSnapshot& snapshot : meshSnapshots) {
            // A snapshot without a mesh still adds an empty set, so that set and snapshot keep the
            // same index.
            std::vector<Vec3>& set = sets->emplace_back();
            if (snapshot.runtimeMesh) set = snapshot.runtimeMesh->Positions();
        }
        cachedMeshVertices = std::move(sets);
    }
    state.meshVertices = cachedMeshVertices;
    state.paintAccumulatedDamage = paintDamage ? paintDamage->GetAccumulatedDamage() : 0.f;
    if (windowDamage) {
        state.windowIsBroken = windowDamage->IsBroken();
        state.windowAccumulatedDamage = windowDamage->GetAccumulatedDamage();
    }
    if (frontBumper) {
        state.frontBumperDetached = frontBumper->IsDetached();
        state.frontBumperIsBent = frontBumper->IsBent();
        state.frontBumperRotation = frontBumper->GetLocalRotationForSave();
        state.frontBumperPosition = frontBumper->GetLocalPositionRelativeToCar();
    }
    if (rearBumper) {
        state.rearBumperDetached = rearBumper->IsDetached();
        state.rearBumperIsBent = rearBumper->IsBent();
        state.rearBumperRotation = rearBumper->GetLocalRotationForSave();
        state.rearBumperPosition = rearBumper->GetLocalPositionRelativeToCar();
    }
    state.smokeActive = smokeEffect && smokeEffect->IsActiveSelf();
}

void RealisticCarDamage::LoadState(const Durvane::VehicleState& state) {
    // Replay frames between two knocks share their sets, which are then in the meshes already.
    if (state.meshVertices && state.meshVertices != lastLoadedVertices) {
        // Holding the pointer also keeps the sets alive, so a newer set cannot turn up at the same
        // address and be mistaken for this one.
        lastLoadedVertices = state.meshVertices;
        const auto& sets = *state.meshVertices;
        for (size_t index = 0; index < std::min(meshSnapshots.size(), sets.size()); ++index) {
            Mesh* mesh = meshSnapshots[index].runtimeMesh.get();
            // A set of another size is skipped, as a longer one would write past the end of the
            // mesh.
            if (!mesh || sets[index].size() != mesh->vertices.size()) continue;
            for (size_t vertex = 0; vertex < sets[index].size(); ++vertex) {
                mesh->vertices[vertex].position = sets[index][vertex];
            }
            // The sets hold positions alone, so the normals have to be worked out again.
            RefreshNormals(meshSnapshots[index]);
        }
    }
    // The state has a single mean for the paint, which goes to all three zones: 0.6 on the front
    // alone comes back as 0.2 everywhere.
    if (paintDamage) paintDamage->LoadState(state.paintAccumulatedDamage);
    if (windowDamage) windowDamage->LoadState(state.windowAccumulatedDamage, state.windowIsBroken);
    if (frontBumper) {
        frontBumper->LoadState(state.frontBumperDetached, state.frontBumperIsBent, state.frontBumperRotation,
                               state.frontBumperPosition);
    }
    if (rearBumper) {
        rearBumper->LoadState(state.rearBumperDetached, state.rearBumperIsBent, state.rearBumperRotation,
                              state.rearBumperPosition);
    }
    SetActive(smokeEffect, state.smokeActive);
}

void RealisticCarDamage::OnCreate() {
    CacheMeshSnapshots();
    networkDamage = Get<NetworkCarDamage>();
}

void RealisticCarDamage::OnStart() {
    if (frontBumper) frontBumper->OnDetached.Add(*this, &RealisticCarDamage::OnFrontDetached);
    if (rearBumper) rearBumper->OnDetached.Add(*this, &RealisticCarDamage::OnRearDetached);
}

void RealisticCarDamage::OnDestroy() {
    ReleaseRuntimeMeshes();
}

void RealisticCarDamage::OnCollisionEnter(const Collision& collision) {
    if (!IsOwner() || collision.contacts.empty() || !damageData) return;
    if (!Time::Reached(lastCollisionTime + damageData->collisionCooldown)) return;
    // Noted before the speed is tested, so a touch too slow to count starts the cooldown as well.
    lastCollisionTime = Time::Now();
    const float speed = math::Length(collision.relativeVelocity);
    if (!(speed >= damageData->minimumImpactForce)) return;

    // One contact stands for the whole collision, which therefore makes one dent however many
    // points touch.
    const ContactPoint& contact = collision.contacts.front();
    const Object& car = GetObject();
    const Vec3 point = car.InverseTransformPoint(contact.point);
    const Vec3 normal = car.InverseTransformDirection(contact.normal);
    // At the defaults 20 m/s gives 0.5, and 40 m/s or more gives 1. The slowest knock that counts,
    // 3 m/s, gives 0.075. The lower bound on the divisor prevents a division by zero.
    const float force = math::Clamp01(speed / std::max(damageData->maxImpactForce, 1e-3f));
    if (networkDamage) return networkDamage->BroadcastImpact(point, normal, force);
    ApplyImpact(point, normal, force);
}

void RealisticCarDamage::CacheMeshSnapshots() {
    meshSnapshots.clear();
    for (MeshRenderer* renderer : bodyMeshFilters) {
        if (!renderer || !renderer->mesh) continue;
        auto copy = std::make_shared<Mesh>(*renderer->mesh);
        // Keeps the shared mesh for ReleaseRuntimeMeshes to put back, and two kinds of normals:
        // the body's own inside the vertices, and those computed from its undamaged triangles.
        meshSnapshots.push_back({renderer, renderer->mesh, copy, copy->vertices, ComputedNormals(*copy)});
        renderer->mesh = copy;
    }
}

void RealisticCarDamage::ReleaseRuntimeMeshes() {
    for (OriginalMeshSnapshot& snapshot : meshSnapshots) {
        // A renderer that has been given some other mesh in the meantime keeps it.
        if (snapshot.meshFilter && snapshot.meshFilter->mesh == snapshot.runtimeMesh) {
            snapshot.meshFilter->mesh = snapshot.originalSharedMesh;
        }
    }
    meshSnapshots.clear();
    cachedMeshVertices.reset();
    lastLoadedVertices.reset();
}

void RealisticCarDamage::ProcessImpact(Vec3 point, Vec3 normal, float force) {
    // Counts knocks of any force; only Repair sets it back to 0. By default the eighth one starts
    // the smoke.
    ++totalHits;
    if (crashAudioSource && damageData) {
        // With the default threshold of 0.65 and full force at 40 m/s, the heavy clip takes over
        // at about 26 m/s.
        const AudioClipPtr& clip = force >= damageData->bumperDetachThreshold ? heavyHitClip : lightHitClip;
        if (clip) crashAudioSource->PlayOneShot(clip, force);
    }
    if (smokeEffect && !smokeEffect->IsActiveSelf() && damageData && totalHits >= damageData->hitsForSmoke) {
        smokeEffect->SetActive(true);
    }
    // The same split as in ZoneOf, so a knock on a side reaches neither bumper.
    if (std::abs(point.z) > std::abs(point.x)) {
        BumperDamage* bumper = point.z > 0.f ? frontBumper.Get() : rearBumper.Get();
        if (bumper) {
            // More than 1 cm off the middle, the quotient is just the sign of x; nearer, it falls
            // evenly to 0, so a central knock does not flip between sides. With force 0.5, x =
            // -0.4 gives -0.5 and x = 0.005 gives 0.25.
            const float lateral = point.x / std::max(std::abs(point.x), 0.01f) * force;
            const float vertical = point.y / std::max(std::abs(point.y), 0.01f) * force;
            bumper->ReceiveHit(force, lateral, vertical, normal, IsOwner());
        }
    }
    const Vec3 world = GetObject().TransformPoint(point);
    if (paintDamage) paintDamage->RegisterHit(world, force, ZoneOf(point));
    if (windowDamage) windowDamage->RegisterHit(world, force, ZoneOf(point));
    DeformAt(point + normal * kDentDepth, force);
}

void RealisticCarDamage::DeformAt(Vec3 point, float force) {
    if (!damageData) return;
    const float radius = damageData->deformationRadius;
    const float radiusSquared = radius * radius;
    // Also stops a NaN radius, and keeps the division for the weight away from zero.
    if (!(radiusSquared > 0.f)) return;
    const size_t step = static_cast<size_t>(std::max(damageData->vertexStep, 1));
    const float reach = force * damageData->maxVertexDisplacement;
    for (OriginalMeshSnapshot& snapshot : meshSnapshots) {
        if (!snapshot.runtimeMesh) continue;
        std::vector<Vertex>& vertices = snapshot.runtimeMesh->vertices;
        bool moved = false;
        for (size_t index = 0; index < vertices.size(); index += step) {
            Vec3& vertex = vertices[index].position;
            const Vec3 offset = vertex - point;
            const float distanceSquared = math::Dot(offset, offset);
            if (distanceSquared > radiusSquared) continue;
            const float length = math::Length(vertex);
            // A vertex at the car's origin has no direction to move in, and its length could not
            // be divided by.
            if (length <= 0.00001f) continue;
            // The curve is read at the squared share, which saves a square root: halfway out it is
            // read at 0.25, not 0.5.
            const float weight =
                damageData->deformationFalloff.Evaluate(std::min(distanceSquared / radiusSquared, 1.f));
            // Vertices move towards the car's origin, not along the normal of the knock. At the
            // default displacement, force 0.5 and weight 1 move a vertex by 0.06 m.
            vertex += -vertex / length * (weight * reach);
            moved = true;
        }
        if (moved) RefreshNormals(snapshot);
    }
}

/// The body's own normals are smoother than those of its triangles, so each only turns by as much as its triangles did.
void RealisticCarDamage::RefreshNormals(OriginalMeshSnapshot& snapshot) {
    Mesh& mesh = *snapshot.runtimeMesh;
    const std::vector<Vec3> now = ComputedNormals(mesh);
    for (size_t index = 0; index < mesh.vertices.size() && index < snapshot.originalVertices.size(); ++index) {
        // If a computed normal swings from (0, 1, 0) to (0.6, 0.8, 0), the body's own gains (0.6,
        // -0.2, 0) before it is scaled to length 1. On undamaged positions the two computed
        // normals cancel out and the original one returns.
        const Vec3 turned =
            snapshot.originalVertices[index].normal + now[index] - snapshot.originalComputedNormals[index];
        mesh.vertices[index].normal = math::Normalize(turned);
    }
    mesh.MarkChanged();
}

bool RealisticCarDamage::IsOwner() const {
    // A car without a NetworkCarDamage counts as this device's own.
    return !networkDamage || networkDamage->IsOwner();
}

void RealisticCarDamage::OnFrontDetached() {
    if (networkDamage) networkDamage->BroadcastBumperDetach(true);
}

void RealisticCarDamage::OnRearDetached() {
    if (networkDamage) networkDamage->BroadcastBumperDetach(false);
}
