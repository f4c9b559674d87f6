/*
 * Puts ready-made particle emitters on objects for the cars' effects. Each recipe fills in a table
 * of settings and passes it to one local helper, which creates the emitter, copies the settings
 * over and returns it, so that a caller can still change or start it. The two build functions go
 * further: they give a root object one child per layer of the effect, reusing a recipe and
 * overriding some fields where it comes close enough. Apart from the backfire flame, the emitters
 * are left switched off.
 */
#include "content/cars/EffectsLooks.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Object.h"

namespace cars::looks {
namespace {

constexpr Vec3 kGravity{0.f, -9.8f, 0.f};

/// An emitter of the cars' effects, which starts idle: the effects send it out. What a look leaves out is the
/// emitter's own default.
struct Look {
    // The recipes below name these fields in designated initialisers, which C++ accepts only in
    // the order of declaration. Moving a field therefore means reordering the recipes that use it.
    bool glows = false;  ///< drawn with the glow material, else with the smoke's
    Color color;
    float rate = 10.f;
    int burst = 0;
    // Has to hold the particles that live at once. In the recipes with a steady rate it is at
    // least the rate times the longest lifetime, plus the burst.
    int maxParticles = 64;
    ParticleEmitter::Range lifetime{1.f, 1.f};
    ParticleEmitter::Range speed{1.f, 1.f};
    ParticleEmitter::Range size{0.5f, 0.5f};
    float growth = 1.f;
    float spread = 25.f;
    float radius = 0.f;
    float inheritVelocity = 0.f;
    Vec3 acceleration{};
    float drag = 0.f;
    float spin = 0.f;
    float stretch = 0.f;
    float fadeIn = 0.1f;
    bool emitting = false;
};

// Writes every field of the look, also those the recipe left out, so an emitter gets the values
// declared above for them. A new field in the look has no effect until it is copied here too.
ParticleEmitter& Add(Object& object, const Look& look) {
    auto& emitter = object.Add<ParticleEmitter>();
    // The one setting that is not always written: without the glow, the emitter keeps the material
    // it was created with.
    if (look.glows) emitter.material = ParticleEmitter::GlowMaterial();
    emitter.startColor = look.color;
    emitter.rate = look.rate;
    emitter.burst = look.burst;
    emitter.maxParticles = look.maxParticles;
    emitter.lifetime = look.lifetime;
    emitter.speed = look.speed;
    emitter.size = look.size;
    emitter.growth = look.growth;
    emitter.spread = look.spread;
    emitter.radius = look.radius;
    emitter.inheritVelocity = look.inheritVelocity;
    emitter.acceleration = look.acceleration;
    emitter.drag = look.drag;
    emitter.spin = look.spin;
    emitter.stretch = look.stretch;
    emitter.fadeIn = look.fadeIn;
    emitter.emitting = look.emitting;
    return emitter;
}

}  // namespace

// The long life sets the limit here: 30 times 2.8 makes 84 particles, just under the 90 allowed.
// Raising the rate or the lifetime calls for a higher limit. The slight upward acceleration makes
// the clouds climb while the drag slows them.
ParticleEmitter& AddTyreSmoke(Object& object) {
    return Add(object, {.color = kAsphaltSmoke,
                        .rate = 30.f,
                        .maxParticles = 90,
                        .lifetime = {1.8f, 2.8f},
                        .speed = {0.4f, 1.4f},
                        .size = {0.8f, 1.2f},
                        .growth = 4.f,
                        .spread = 180.f,
                        .radius = 0.25f,
                        .inheritVelocity = 0.15f,
                        .acceleration = {0.f, 0.35f, 0.f},
                        .drag = 1.1f,
                        .spin = 35.f,
                        .fadeIn = 0.15f});
}

// Shares its colour with the tyre smoke so that the two blend, but lives less than half as long:
// 18 times 1.1 gives about 20 of the 30 particles.
ParticleEmitter& AddSmokeWisps(Object& object) {
    return Add(object, {.color = kAsphaltSmoke,
                        .rate = 18.f,
                        .maxParticles = 30,
                        .lifetime = {0.6f, 1.1f},
                        .speed = {1.f, 2.2f},
                        .size = {0.45f, 0.7f},
                        .growth = 2.6f,
                        .spread = 180.f,
                        .radius = 0.2f,
                        .inheritVelocity = 0.3f,
                        .drag = 2.f,
                        .spin = 60.f});
}

// Starts faster than the other two smokes and has the strongest drag, so a shred shoots out and
// soon slows down. At most about 13 are alive at once, 22 times 0.6.
ParticleEmitter& AddTreadSmoke(Object& object) {
    return Add(object, {.color = kAsphaltSmoke,
                        .rate = 22.f,
                        .maxParticles = 24,
                        .lifetime = {0.35f, 0.6f},
                        .speed = {2.f, 4.f},
                        .size = {0.2f, 0.35f},
                        .growth = 3.f,
                        .spread = 30.f,
                        .inheritVelocity = 0.5f,
                        .drag = 3.f});
}

// The full gravity and the lack of drag let the sparks fly in arcs. No fade-in, since a spark may
// live for only 0.15.
ParticleEmitter& AddRimSparks(Object& object) {
    return Add(object, {.glows = true,
                        .color = Color{1.f, 0.72f, 0.32f},
                        .rate = 70.f,
                        .maxParticles = 40,
                        .lifetime = {0.15f, 0.35f},
                        .speed = {3.f, 7.f},
                        .size = {0.035f, 0.06f},
                        .growth = 0.5f,
                        .spread = 35.f,
                        .acceleration = kGravity,
                        .stretch = 0.025f,
                        .fadeIn = 0.f});
}

// Falls back under gravity: after 0.8 a grain has gained a downward speed of 7.8, more than the 5
// it can start with. At most 60 times 0.8, or 48 grains, are alive.
ParticleEmitter& AddSandSpray(Object& object) {
    return Add(object, {.color = Color{0.56f, 0.45f, 0.3f, 0.95f},
                        .rate = 60.f,
                        .maxParticles = 60,
                        .lifetime = {0.45f, 0.8f},
                        .speed = {2.5f, 5.f},
                        .size = {0.1f, 0.22f},
                        .growth = 1.6f,
                        .spread = 25.f,
                        .inheritVelocity = 0.3f,
                        .acceleration = kGravity});
}

// Close to its limit, as 26 times 2.6 makes almost 68 of the 70 particles.
ParticleEmitter& AddDustCloud(Object& object) {
    return Add(object, {.color = kSandDust,
                        .rate = 26.f,
                        .maxParticles = 70,
                        .lifetime = {1.6f, 2.6f},
                        .speed = {0.5f, 1.5f},
                        .size = {1.f, 1.6f},
                        .growth = 3.2f,
                        .spread = 70.f,
                        .radius = 0.2f,
                        .inheritVelocity = 0.2f,
                        .acceleration = {0.f, 0.2f, 0.f},
                        .drag = 1.2f,
                        .spin = 25.f});
}

// The exception among the recipes, as it is already emitting when it is added. The burst of 6 and
// a steady 90 times 0.11 come to about 16 particles, within the limit of 20.
ParticleEmitter& AddBackfireFlame(Object& object) {
    return Add(object, {.glows = true,
                        .color = Color{1.f, 0.55f, 0.2f},
                        .rate = 90.f,
                        .burst = 6,
                        .maxParticles = 20,
                        .lifetime = {0.05f, 0.11f},
                        .speed = {3.f, 5.f},
                        .size = {0.07f, 0.12f},
                        .growth = 1.5f,
                        .spread = 12.f,
                        .fadeIn = 0.f,
                        .emitting = true});
}

void BuildHitEffect(Object& root) {
    ParticleEmitter& sparks = AddRimSparks(root.AddChild("Sparks"));
    // A rate of zero leaves just the burst, so the effect is a single puff. The burst of 24 must
    // stay within the 40 particles that the spark recipe allows.
    sparks.rate = 0.f;
    sparks.burst = 24;
    sparks.spread = 70.f;
    sparks.speed = {2.f, 6.f};
    ParticleEmitter& grit = AddSmokeWisps(root.AddChild("Grit"));
    grit.rate = 0.f;
    grit.burst = 6;
    grit.startColor = Color{0.75f, 0.72f, 0.68f, 0.5f};
}

// The three layers end one after another: the flash by 0.16, the shreds by 1.2 and the smoke by
// 2.8. Each has no steady rate and a particle limit equal to its burst, so the two numbers must be
// changed together.
void BuildTyreExplosion(Object& root) {
    Add(root.AddChild("Flash"), {.glows = true,
                                 .color = Color{1.f, 0.85f, 0.55f},
                                 .rate = 0.f,
                                 .burst = 10,
                                 .maxParticles = 10,
                                 .lifetime = {0.08f, 0.16f},
                                 .speed = {0.5f, 1.5f},
                                 .size = {0.5f, 0.9f},
                                 .growth = 2.5f,
                                 .spread = 180.f,
                                 .fadeIn = 0.f});
    Add(root.AddChild("Shreds"), {.color = Color{0.08f, 0.08f, 0.08f, 1.f},
                                  .rate = 0.f,
                                  .burst = 28,
                                  .maxParticles = 28,
                                  .lifetime = {0.6f, 1.2f},
                                  .speed = {3.f, 8.f},
                                  .size = {0.05f, 0.12f},
                                  .growth = 1.f,
                                  .spread = 180.f,
                                  .acceleration = kGravity,
                                  .spin = 400.f,
                                  .fadeIn = 0.f});

    // Keeps the drift smoke's lifetime, size, growth and rise, and replaces its steady stream with
    // one burst that is faster, darker and more opaque.
    ParticleEmitter& smoke = AddTyreSmoke(root.AddChild("Smoke"));
    smoke.rate = 0.f;
    smoke.burst = 14;
    smoke.maxParticles = 14;
    smoke.speed = {1.f, 2.5f};
    smoke.startColor = Color{0.55f, 0.55f, 0.56f, 0.7f};
}

}  // namespace cars::looks
