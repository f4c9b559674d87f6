#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "engine/core/RunLocal.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"

class Object;
class RigidBody;

/// Units and geometry of the vehicle simulation.
namespace Durvane::Utility {

inline constexpr float rads2Rpm = 9.549296f;
inline constexpr float rpm2Rads = 0.10471976f;
inline constexpr float ms2kmh = 3.6f;
inline constexpr float kmh2ms = 0.277778f;
inline constexpr float kw2hp = 1.34102f;
inline constexpr float pi2 = 6.2831855f;
/// A quarter turn to the right.
inline constexpr Quat q90cw{0.70710678f, 0.f, 0.70710678f, 0.f};
extern const float gravitySize;

/// Added to a divisor that may be 0. A normal number, so it survives where denormals are flushed.
inline constexpr float kTiny = std::numeric_limits<float>::min();
inline constexpr float kPercent = 0.01f;
inline constexpr float kMillisecond = 0.001f;

/// The next free id of a telemetry window, and the colour of telemetry text.
extern RunLocal<int> winIDs;
extern RunLocal<Color> textColor;

/// A direct child wins; otherwise the match in the last child's subtree that has one.
Object* findChild(const Object& parent, std::string_view name, bool caseSensitive);

/// Around the enabled colliders, or renderers, on an object and its active descendants.
Bounds getBounds(const Object& object, bool useColliders);

/// Adds `torque` as a pair of opposite forces around `position`.
void addTorqueAtPosition(RigidBody& body, Vec3 position, Vec3 torque);

/// Turns `rotation` by a small rotation vector: angular velocity times time.
void rotateQuat(Quat& rotation, Vec3 dv);

/// "01:05"
std::string formatTime(float seconds);

}  // namespace Durvane::Utility
