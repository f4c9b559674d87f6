#pragma once

#include "engine/math/Color.h"

class Object;
class ParticleEmitter;

/// The particle recipes of the cars' effects. Each emitter sends along its object's forward axis.
namespace cars::looks {

inline const Color kAsphaltSmoke = Color{0.93f, 0.93f, 0.94f, 0.5f};
inline const Color kSandDust = Color{0.93f, 0.86f, 0.72f, 0.75f};

/// The big, slow clouds that hang behind a drift.
ParticleEmitter& AddTyreSmoke(Object& object);
/// Low, quick wisps under the clouds.
ParticleEmitter& AddSmokeWisps(Object& object);
/// Shreds of smoke thrown back off the tread.
ParticleEmitter& AddTreadSmoke(Object& object);
ParticleEmitter& AddRimSparks(Object& object);
ParticleEmitter& AddSandSpray(Object& object);
ParticleEmitter& AddDustCloud(Object& object);
ParticleEmitter& AddBackfireFlame(Object& object);
/// A puff of grit and sparks where the car strikes a wall.
void BuildHitEffect(Object& root);
/// A flash, black shreds of rubber and a cloud of smoke, where a tyre bursts.
void BuildTyreExplosion(Object& root);

}  // namespace cars::looks
