#include "content/cars/EffectsLooks.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Object.h"

namespace cars::looks {
namespace {

constexpr Vec3 kGravity{0.f, -9.8f, 0.f};

ParticleEmitter& Smoke(Object& object, const Color& color) {
    auto& emitter = object.Add<ParticleEmitter>();
    emitter.startColor = color;
    emitter.emitting = false;
    return emitter;
}

ParticleEmitter& Glow(Object& object, const Color& color) {
    auto& emitter = object.Add<ParticleEmitter>();
    emitter.material = ParticleEmitter::GlowMaterial();
    emitter.startColor = color;
    emitter.emitting = false;
    return emitter;
}

}  // namespace

ParticleEmitter& AddTyreSmoke(Object& object) {
    ParticleEmitter& smoke = Smoke(object, kAsphaltSmoke);
    smoke.rate = 30.f;
    smoke.maxParticles = 90;
    smoke.lifetime = {1.8f, 2.8f};
    smoke.speed = {0.4f, 1.4f};
    smoke.size = {0.8f, 1.2f};
    smoke.growth = 4.f;
    smoke.spread = 180.f;
    smoke.radius = 0.25f;
    smoke.inheritVelocity = 0.15f;
    smoke.acceleration = {0.f, 0.35f, 0.f};
    smoke.drag = 1.1f;
    smoke.spin = 35.f;
    smoke.fadeIn = 0.15f;
    return smoke;
}

ParticleEmitter& AddSmokeWisps(Object& object) {
    ParticleEmitter& wisps = Smoke(object, kAsphaltSmoke);
    wisps.rate = 18.f;
    wisps.maxParticles = 30;
    wisps.lifetime = {0.6f, 1.1f};
    wisps.speed = {1.f, 2.2f};
    wisps.size = {0.45f, 0.7f};
    wisps.growth = 2.6f;
    wisps.spread = 180.f;
    wisps.radius = 0.2f;
    wisps.inheritVelocity = 0.3f;
    wisps.drag = 2.f;
    wisps.spin = 60.f;
    return wisps;
}

ParticleEmitter& AddTreadSmoke(Object& object) {
    ParticleEmitter& tread = Smoke(object, kAsphaltSmoke);
    tread.rate = 22.f;
    tread.maxParticles = 24;
    tread.lifetime = {0.35f, 0.6f};
    tread.speed = {2.f, 4.f};
    tread.size = {0.2f, 0.35f};
    tread.growth = 3.f;
    tread.spread = 30.f;
    tread.inheritVelocity = 0.5f;
    tread.drag = 3.f;
    return tread;
}

ParticleEmitter& AddRimSparks(Object& object) {
    ParticleEmitter& sparks = Glow(object, Color{1.f, 0.72f, 0.32f});
    sparks.rate = 70.f;
    sparks.maxParticles = 40;
    sparks.lifetime = {0.15f, 0.35f};
    sparks.speed = {3.f, 7.f};
    sparks.size = {0.035f, 0.06f};
    sparks.growth = 0.5f;
    sparks.spread = 35.f;
    sparks.stretch = 0.025f;
    sparks.acceleration = kGravity;
    sparks.fadeIn = 0.f;
    return sparks;
}

ParticleEmitter& AddSandSpray(Object& object) {
    ParticleEmitter& spray = Smoke(object, Color{0.56f, 0.45f, 0.3f, 0.95f});
    spray.rate = 60.f;
    spray.maxParticles = 60;
    spray.lifetime = {0.45f, 0.8f};
    spray.speed = {2.5f, 5.f};
    spray.size = {0.1f, 0.22f};
    spray.growth = 1.6f;
    spray.spread = 25.f;
    spray.inheritVelocity = 0.3f;
    spray.acceleration = kGravity;
    return spray;
}

ParticleEmitter& AddDustCloud(Object& object) {
    ParticleEmitter& dust = Smoke(object, kSandDust);
    dust.rate = 26.f;
    dust.maxParticles = 70;
    dust.lifetime = {1.6f, 2.6f};
    dust.speed = {0.5f, 1.5f};
    dust.size = {1.f, 1.6f};
    dust.growth = 3.2f;
    dust.spread = 70.f;
    dust.radius = 0.2f;
    dust.inheritVelocity = 0.2f;
    dust.acceleration = {0.f, 0.2f, 0.f};
    dust.drag = 1.2f;
    dust.spin = 25.f;
    return dust;
}

ParticleEmitter& AddBackfireFlame(Object& object) {
    ParticleEmitter& flame = Glow(object, Color{1.f, 0.55f, 0.2f});
    flame.rate = 90.f;
    flame.burst = 6;
    flame.maxParticles = 20;
    flame.lifetime = {0.05f, 0.11f};
    flame.speed = {3.f, 5.f};
    flame.size = {0.07f, 0.12f};
    flame.growth = 1.5f;
    flame.spread = 12.f;
    flame.fadeIn = 0.f;
    flame.emitting = true;
    return flame;
}

void BuildHitEffect(Object& root) {
    ParticleEmitter& sparks = AddRimSparks(root.AddChild("Sparks"));
    sparks.rate = 0.f;
    sparks.burst = 24;
    sparks.spread = 70.f;
    sparks.speed = {2.f, 6.f};
    ParticleEmitter& grit = AddSmokeWisps(root.AddChild("Grit"));
    grit.rate = 0.f;
    grit.burst = 6;
    grit.startColor = Color{0.75f, 0.72f, 0.68f, 0.5f};
}

void BuildTyreExplosion(Object& root) {
    ParticleEmitter& flash = Glow(root.AddChild("Flash"), Color{1.f, 0.85f, 0.55f});
    flash.rate = 0.f;
    flash.burst = 10;
    flash.maxParticles = 10;
    flash.lifetime = {0.08f, 0.16f};
    flash.speed = {0.5f, 1.5f};
    flash.size = {0.5f, 0.9f};
    flash.growth = 2.5f;
    flash.spread = 180.f;
    flash.fadeIn = 0.f;

    ParticleEmitter& shreds = Smoke(root.AddChild("Shreds"), Color{0.08f, 0.08f, 0.08f, 1.f});
    shreds.rate = 0.f;
    shreds.burst = 28;
    shreds.maxParticles = 28;
    shreds.lifetime = {0.6f, 1.2f};
    shreds.speed = {3.f, 8.f};
    shreds.size = {0.05f, 0.12f};
    shreds.growth = 1.f;
    shreds.spread = 180.f;
    shreds.spin = 400.f;
    shreds.acceleration = kGravity;
    shreds.fadeIn = 0.f;

    ParticleEmitter& smoke = AddTyreSmoke(root.AddChild("Smoke"));
    smoke.rate = 0.f;
    smoke.burst = 14;
    smoke.maxParticles = 14;
    smoke.speed = {1.f, 2.5f};
    smoke.startColor = Color{0.55f, 0.55f, 0.56f, 0.7f};
}

}  // namespace cars::looks
