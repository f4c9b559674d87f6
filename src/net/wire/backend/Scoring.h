#pragma once

namespace backend {

/// What the game's scoring can give at most. The game scores by these, and the backend refuses board scores past
/// what they allow.
namespace scoring {

inline constexpr int kMostPointsADrive = 50'000;  ///< banked in one drive
inline constexpr float kTopDriftTier = 3.f;  ///< points a second of sliding at the widest angles, before any factor
inline constexpr float kPerfectTandemMultiplier = 3.f;  ///< on the drift rate, close behind the ghost

}  // namespace scoring
}  // namespace backend
