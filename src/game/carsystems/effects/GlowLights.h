#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

class MeshRenderer;

/// The kinds of lamp that a car's `Effects` lights.
enum class LightType { Brake = 0, Reverse = 1, Headlight = 2, BlinkerLeft = 3, BlinkerRight = 4 };

/// A material slot of a renderer that a lamp group writes; an index out of range takes the first slot that has the
/// group's property.
struct GlowTarget {
    Ref<MeshRenderer> Renderer;
    int MaterialIndex = -1;
};

struct ResolvedTarget {
    Ref<MeshRenderer> Renderer;
    int Index = 0;
};

/// One lamp group: the slots that glow together, from `Idle` (off) to `Full` (on).
struct GlowConfig {
    LightType Type = LightType::Brake;
    std::vector<GlowTarget> Targets;
    std::string ShaderProperty;  ///< empty for "_EmissiveStrength"
    float Idle = 0.f;
    float Full = 1.f;
    float RiseSpeed = 10.f;  ///< a second
    float FallSpeed = 10.f;  ///< a second

    int PropId = 0;
    std::vector<ResolvedTarget> Resolved;  ///< empty when none resolved
    float Current = 0.f;
    float Target = 0.f;
};

/// The value that one renderer slot shows this frame: the brightest of the groups that write it.
struct GlowAggregate {
    Ref<MeshRenderer> Renderer;
    int Submesh = 0;
    int PropId = 0;
    float Value = 0.f;
};

namespace glow {

inline constexpr std::string_view kDefaultGlowProp = "_EmissiveStrength";
inline constexpr float kGlowDiffEps = 0.001f;

/// A small number for a shader value's name, the same for the same name for the whole run.
int PropertyId(std::string_view name);
std::string_view PropertyName(int id);

/// The number of the renderer for this run.
int InstanceId(const MeshRenderer* renderer);

/// Wraps at 32 bits.
int HashTarget(const MeshRenderer* renderer, int submesh, int propId);

/// The slot to write, or -1: `requested` when in range, else the first whose material has `property`.
int ResolveGlowIndex(const MeshRenderer* renderer, int requested, std::string_view property);

/// Sets the value for that one slot of the renderer.
void PBSetFloat(MeshRenderer& renderer, int submesh, int propId, float value);

}  // namespace glow
