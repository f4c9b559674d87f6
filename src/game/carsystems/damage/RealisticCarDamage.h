#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "game/carsystems/damage/CarDamageData.h"

class AudioSource;
class BumperDamage;
class CarPaintDamage;
class CarWindowDamage;
class MeshRenderer;
class NetworkCarDamage;
namespace Durvane {
struct VehicleState;
}

/// Turns the knocks of the car's body into damage that shows: dents in the body, a bumper that bends or falls, scuffed
/// paint and cracked glass, a crash sound and, after many knocks, smoke. Each car dents its own copies of the meshes.
class RealisticCarDamage : public Component {
public:
    CarDamageDataPtr damageData;
    Ref<BumperDamage> frontBumper;
    Ref<BumperDamage> rearBumper;
    /// Meshes in the car's own space.
    std::vector<Ref<MeshRenderer>> bodyMeshFilters;
    Ref<CarPaintDamage> paintDamage;
    Ref<CarWindowDamage> windowDamage;
    Ref<Object> smokeEffect;
    Ref<AudioSource> crashAudioSource;
    AudioClipPtr lightHitClip;
    AudioClipPtr heavyHitClip;

    /// Here alone, without telling the room.
    void ApplyImpact(Vec3 localHitPoint, Vec3 localSurfaceNormal, float normalisedForce);
    void Repair();
    /// Everywhere: at once offline, and in a room once the call comes back.
    void RepairAndBroadcast();

    void SaveState(Durvane::VehicleState& state);
    void LoadState(const Durvane::VehicleState& state);

    int TotalHits() const { return totalHits; }

private:
    struct OriginalMeshSnapshot {
        Ref<MeshRenderer> meshFilter;
        MeshPtr originalSharedMesh;
        MeshPtr runtimeMesh;
        std::vector<Vertex> originalVertices;
        std::vector<Vec3> originalComputedNormals;  ///< of the undamaged triangles
    };

    friend class NetworkCarDamage;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;

    void CacheMeshSnapshots();
    void ReleaseRuntimeMeshes();
    void ProcessImpact(Vec3 point, Vec3 normal, float force);
    void DeformAt(Vec3 point, float force);
    void RefreshNormals(OriginalMeshSnapshot& snapshot);
    bool IsOwner() const;
    void OnFrontDetached();
    void OnRearDetached();

    std::vector<OriginalMeshSnapshot> meshSnapshots;
    std::shared_ptr<const std::vector<std::vector<Vec3>>> cachedMeshVertices;
    std::shared_ptr<const std::vector<std::vector<Vec3>>> lastLoadedVertices;
    Ref<NetworkCarDamage> networkDamage;
    double lastCollisionTime = -999;
    int totalHits = 0;
    bool damageChangedSinceLastSave = true;
};
