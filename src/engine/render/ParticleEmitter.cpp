/*
 * Moves particles on the CPU and turns them into one mesh of camera-facing sprites. Enabling or
 * `Play` only arms the burst; `OnLateUpdate` then ages, moves and removes particles before it
 * sends out the burst and those due by the rate. `Submit` rebuilds the mesh from the particles for
 * the eye of the queue it is given. Births go through `Spawn`, which keeps to `maxParticles`.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/RunLocal.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/render/TilingNoise.h"
#include "engine/scene/Time.h"

namespace {

constexpr int kSpriteSize = 64;
/// A longer step in one frame is a teleport, which leaves no trail.
constexpr float kLongestStep = 10.f;
/// A sprite fades out as the camera comes within this many of its sizes: it would fill the screen, slowly.
constexpr float kFadeSizes = 2.f;
constexpr float kGoneSizes = 1.1f;
/// The sprites are round, so an octagon covers them with a sixth fewer pixels than a square.
constexpr uint32_t kCorners = 8;

RunLocal<MaterialPtr> smoke;
RunLocal<MaterialPtr> glow;
RunLocal<uint64_t> nextSeed;

Image PaintPuff() {
    return TilingNoise(kSpriteSize, 5, 3).Paint([](float noise, int x, int y) {
        // 1 at the centre and 0 from 29.4 pixels outwards (0.46 of 64). The noise only scales it,
        // so the rim is clear whatever the noise.
        const float inside =
            math::Clamp01(1.f - math::Length(Vec2(x, y) + 0.5f - kSpriteSize / 2.f) / (kSpriteSize * 0.46f));
        return Color::Gray(0.95f + 0.3f * noise).WithAlpha(math::SmoothStep(0.f, 1.f, inside * (1.25f + 2.6f * noise)));
    });
}

Image PaintGlow() {
    const Color white = Color::White();
    return Painter(kSpriteSize, kSpriteSize)
        .Box(0.f, 0.f, kSpriteSize, kSpriteSize)
        .Fill(Brush::Radial(Vec2(kSpriteSize / 2.f), kSpriteSize * 0.46f,
                            {{0.1f, white}, {0.4f, white.WithAlpha(0.35f)}, {1.f, white.WithAlpha(0.f)}}))
        .ToImage();
}

}  // namespace

MaterialPtr ParticleEmitter::SmokeMaterial() {
    // Made at the first call and then handed to every caller, so a change to it shows in all
    // emitters that use it.
    if (!*smoke) {
        smoke = Material::Create({.blend = Blend::Alpha,
                                  .texture = Texture::Lazy(PaintPuff),
                                  .doubleSided = true,
                                  .receivesShadows = false});
    }
    return *smoke;
}

MaterialPtr ParticleEmitter::GlowMaterial() {
    if (!*glow) {
        glow = Material::Create({.shading = Shading::Unlit,
                                 .blend = Blend::Additive,
                                 .texture = Texture::Lazy(PaintGlow),
                                 .doubleSided = true});
    }
    return *glow;
}

void ParticleEmitter::Play() {
    emitting = true;
    // Sent out by the next `OnLateUpdate` in which time passes; playing twice before that still
    // gives one burst.
    burstDue = burst;
}

void ParticleEmitter::Emit(int count) {
    // These take along none of the object's velocity, unlike those sent out by the rate.
    for (int i = 0; i < std::min(count, maxParticles); ++i) Spawn(GetObject().Position(), Vec3());
}

void ParticleEmitter::OnEnable() {
    Renderer::OnEnable();
    // Each enabling takes the next seed, so that emitters with equal settings do not move in step.
    random.Seed(++*nextSeed);
    // Otherwise a move made while disabled would count as this frame's step and leave a trail.
    lastPosition = GetObject().Position();
    burstDue = burst;
}

void ParticleEmitter::OnDisable() {
    Renderer::OnDisable();
    Clear();
}

void ParticleEmitter::OnLateUpdate() {
    const float delta = Time::Delta();
    // While time stands still the burst stays due, and the division by `delta` below is avoided.
    if (delta <= 0.f) return;
    for (Particle& particle : particles) {
        particle.age += delta;
        // Dividing by the drag can slow a particle but never turn it back: drag 10 over 0.5 s
        // leaves a sixth, where multiplying by 1 - 5 would reverse it.
        particle.velocity = (particle.velocity + acceleration * delta) / (1.f + drag * delta);
        particle.position += particle.velocity * delta;
        particle.angle += particle.spin * delta;
    }
    // Before any births, so that the places of the dead are free for them.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    Emit(std::exchange(burstDue, 0));

    const Vec3 position = GetObject().Position();
    Vec3 step = position - std::exchange(lastPosition, position);
    if (math::Length(step) > kLongestStep) step = {};
    // Carries the fraction over from frame to frame: a rate of 10 at 0.016 s adds 0.16, so the
    // first particle comes in the seventh frame. The cap bounds the loop below after a long frame.
    due = emitting ? std::min(due + rate * delta, static_cast<float>(maxParticles)) : 0.f;
    // Births are scattered along the way travelled in this frame, so that a fast object leaves a
    // trail and not clumps.
    for (; due >= 1.f; due -= 1.f) Spawn(position - step * random.Value(), step / delta * inheritVelocity);
}

void ParticleEmitter::Spawn(Vec3 position, Vec3 carried) {
    if (ParticleCount() >= maxParticles) return;
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone instead of
    // crowding its axis. A spread of 60 gives 0.5 to 1, and 180 gives -1 to 1.
    const float along = random.Range(std::cos(glm::radians(spread)), 1.f);
    const Vec3 direction(random.OnUnitCircle() * std::sqrt(std::max(1.f - along * along, 0.f)), along);
    // The least lifetime keeps `AddSprite` from dividing by zero.
    particles.push_back(
        {.position = position + random.InsideUnitSphere() * radius,
         .velocity = carried + GetObject().TransformDirection(direction) * random.Range(speed.least, speed.most),
         .color = startColor,
         .size = random.Range(size.least, size.most),
         .angle = random.Range(0.f, 360.f),
         .spin = random.Range(-spin, spin),
         .lifetime = std::max(random.Range(lifetime.least, lifetime.most), 0.001f)});
}

void ParticleEmitter::Submit(RenderQueue& queue) {
    if (particles.empty() || queue.pass != RenderPass::Picture) return;
    mesh.Clear();
    for (const Particle& particle : particles) AddSprite(particle, queue);
    // The queue gets a pointer to the mesh, which is therefore a member and not a local. Its
    // bounds are known only once it is built, so the visibility test comes last.
    if (queue.Sees(mesh.GetBounds())) queue.Add({.mesh = &mesh, .material = material.get()}, mesh.GetBounds());
}

void ParticleEmitter::AddSprite(const Particle& particle, const RenderQueue& queue) {
    const float life = particle.age / particle.lifetime;
    // Growth is quick at first and slows towards death: with a growth of 3, half a life already
    // gives 1 + 2 * 0.75 = 2.5 times the size.
    const float width = particle.size * math::Lerp(1.f, growth, 1.f - math::Square(1.f - life));
    const Vec3 toEye = queue.eye - particle.position;
    Color color = particle.color * math::Lerp(Color::White(), endTint, life);
    // With `fadeIn` at 0 this is never entered, so nothing divides by zero.
    if (life < fadeIn) color.a *= life / fadeIn;
    color.a *= math::InverseLerp(kGoneSizes * width, kFadeSizes * width, math::Length(toEye));
    if (color.a < 0.01f) return;

    Vec3 up = queue.eyeRotation * Vec3(math::Rotate({0.f, 1.f}, particle.angle), 0.f);
    // A stretched sprite points along its travel and ignores its angle, unless it stands still.
    if (stretch > 0.f) up = math::NormalizeOr(particle.velocity, up);
    const Vec3 right = math::Normalize(math::Cross(toEye, up)) * width;
    // At 10 m/s, a stretch of 0.02 s makes a sprite 0.1 m wide 0.3 m long.
    up *= width + stretch * math::Length(particle.velocity);

    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (uint32_t i = 0; i < kCorners; ++i) {
        // Corners lie 0.5 from the centre, which puts the middle of each edge at 0.462, just
        // outside the 0.46 to which the sprites are painted.
        const Vec2 corner = math::Rotate({0.5f, 0.f}, 360.f * i / kCorners);
        const Vec3 offset = right * corner.x + up * corner.y;
        // Normals that bulge like a ball's give a puff a sunny side.
        const Vec3 normal = math::NormalizeOr(math::kUp + offset / width, math::kUp);
        mesh.vertices.push_back({particle.position + offset, normal, corner + 0.5f, Pixel::From(color)});
        // A fan around the first corner: six triangles from eight corners.
        if (i >= 2) mesh.slots[0].insert(mesh.slots[0].end(), {first, first + i - 1, first + i});
    }
}
