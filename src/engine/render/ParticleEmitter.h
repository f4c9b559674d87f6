#pragma once

#include <vector>

#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

/// Sends out sprites that face the camera, along its object's forward axis. Once out, they move in world space.
class ParticleEmitter : public Renderer {
public:
    /// Each particle draws a value between the two.
    struct Range {
        float least;
        float most;
    };

    MaterialPtr material = SmokeMaterial();
    bool emitting = true;  ///< off: the particles already out live on
    float rate = 10.f;     ///< a second
    int burst = 0;         ///< sent out at once each time it is enabled or played
    int maxParticles = 64;
    Range lifetime{1.f, 1.f};     ///< s
    Range speed{1.f, 1.f};        ///< m/s
    Range size{0.5f, 0.5f};       ///< m across, at birth
    float growth = 1.f;           ///< the size at death over the size at birth
    float spread = 25.f;          ///< degrees off the forward axis; 180 is every way
    float radius = 0.f;           ///< m around the object in which they are born
    float inheritVelocity = 0.f;  ///< the share of the object's own velocity that they take along
    Vec3 acceleration;            ///< m/s² in world space
    float drag = 0.f;             ///< 1/s
    float spin = 0.f;             ///< degrees a second, at most, either way
    float stretch = 0.f;          ///< s of travel that a particle is drawn out over, for sparks
    Color startColor;
    Color endTint = Color::White().WithAlpha(0.f);  ///< a factor on the colour, reached at death
    float fadeIn = 0.1f;                            ///< the share of its life that a particle takes to appear

    /// Soft puffs lit by the sun and sky, and spots of light.
    static MaterialPtr SmokeMaterial();
    static MaterialPtr GlowMaterial();

    /// Starts emitting, with the burst.
    void Play();
    void Stop() { emitting = false; }
    void Emit(int count);
    void Clear() { particles.clear(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    void Submit(RenderQueue& queue) override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        float size;
        float angle;
        float spin;
        float lifetime;
        float age = 0.f;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void Spawn(Vec3 position, Vec3 carried);
    void AddSprite(const Particle& particle, const RenderQueue& queue);

    std::vector<Particle> particles;
    Mesh mesh;
    /// Its own source, so that effects do not disturb the game's.
    Random random;
    Vec3 lastPosition;
    float due = 0.f;
    int burstDue = 0;
};
