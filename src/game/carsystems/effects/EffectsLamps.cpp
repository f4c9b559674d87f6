// The lamp half of `Effects`: the light switches, the blink cycle, the glowing lamp groups and the stream that carries
// them with the brake level to the other clients.
#include "engine/render/MeshRenderer.h"
#include "game/carsystems/effects/Effects.h"
#include "game/vehicle/Vehicle.h"

namespace {

// The switches set flags and restart the blink timer, and UpdateGlowLights turns them into a
// wanted level per lamp group, which the group's current level approaches at its own speed. The
// owner reads brake and reverse from the vehicle; other clients use what ReadStream last stored.
// SetupGlowMaterials has to run first, since it fills the `Resolved` targets that the update
// writes to. Groups may share a material slot, so their levels are merged before anything reaches
// a renderer.
constexpr float kShortestPeriod = 0.0001f;  // s
constexpr float kReverseCreep = -0.5f;      // m/s

// One bit each in a single byte. WriteStream and ReadStream must agree on them, so a changed value
// breaks the exchange with clients that use the old one.
enum Flag : uint8_t { kHeadlights = 1, kLeft = 2, kRight = 4, kHazard = 8, kReverse = 16 };

}  // namespace

// Switching on clears the other side and the hazard, and restarts the cycle so that the lamp
// lights at once. Switching off touches only this side, so a running hazard goes on.
void Effects::SetSignalLeft(bool on) {
    if (on) {
        _signalRight = _hazard = false;
        _blinkTimer = 0.f;
    }
    _signalLeft = on;
}

void Effects::SetSignalRight(bool on) {
    if (on) {
        _signalLeft = _hazard = false;
        _blinkTimer = 0.f;
    }
    _signalRight = on;
}

// The hazard drives both signal flags as well, so switching it off also ends a signal that was set
// before it.
void Effects::SetHazard(bool on) {
    _hazard = on;
    if (on) _blinkTimer = 0.f;
    _signalLeft = _signalRight = on;
}

bool Effects::IsReverse() const {
    if (!Vehicle) return false;
    const int gear = Vehicle->mTransmission.getCurGear();
    // In neutral the direction of travel decides: rolling back at 0.6 m/s counts as reverse, at
    // 0.4 m/s it does not.
    return gear < 0 || (gear == 0 && Vehicle->getForwardSpeed() < kReverseCreep);
}

bool Effects::BlinkLit() const {
    // By default the lamp is lit for the first 0.495 s of each 0.9 s. The floor keeps a period of
    // zero from dividing by zero here, and from making the timer NaN in AdvanceBlink.
    return _blinkTimer / std::max(BlinkerPeriod, kShortestPeriod) < BlinkerDuty;
}

void Effects::AdvanceBlink(float dt) {
    _blinkTimer = std::fmod(_blinkTimer + dt, std::max(BlinkerPeriod, kShortestPeriod));
}

void Effects::WriteStream(rooms::Values& stream) {
    const float brake = Vehicle ? Vehicle->getBrakeInput() : 0.f;
    // A brake of 0.5 becomes 128 and comes back as about 0.502. The clamp matters because a value
    // beyond 0 to 255 would not fit the byte.
    const auto level = static_cast<uint8_t>(std::clamp(math::RoundToInt(brake * 255.f), 0, 255));
    uint8_t flags = 0;
    if (HeadlightsOn) flags |= kHeadlights;
    if (_signalLeft) flags |= kLeft;
    if (_signalRight) flags |= kRight;
    if (_hazard) flags |= kHazard;
    if (Vehicle && IsReverse()) flags |= kReverse;
    // ReadStream takes the values in this order. The blink timer is not among them, so lamps may
    // blink out of step between clients.
    stream = {level, flags};
}

void Effects::ReadStream(rooms::ValueReader& stream, rooms::Player& sender) {
    // The room hands on only the owner's stream; a copy that is this client's own takes nothing from anyone.
    if (IsOwner() || !view || view->Owner() != &sender) return;
    uint8_t level = 0;
    uint8_t flags = 0;
    // Both values must be read before any field changes, so a short message leaves the previous
    // lamps standing.
    if (!stream.Read(level, flags)) return;
    _syncedBrake01 = static_cast<float>(level) / 255.f;
    HeadlightsOn = flags & kHeadlights;
    _signalLeft = flags & kLeft;
    _signalRight = flags & kRight;
    _hazard = flags & kHazard;
    _syncedIsReverse = flags & kReverse;
}

void Effects::SetupGlowMaterials() {
    if (GlowLights.empty()) return;
    // Points into `GlowLights`, so the list must not grow or shrink before the second loop is
    // done.
    const std::vector<GlowTarget>* brakeTargets = nullptr;
    for (const GlowConfig& group : GlowLights) {
        if (group.Type == LightType::Brake && !group.Targets.empty()) {
            brakeTargets = &group.Targets;
            break;
        }
    }
    for (GlowConfig& group : GlowLights) {
        const std::vector<GlowTarget>* targets = &group.Targets;
        // A reverse group without targets borrows those of the first brake group that has some;
        // other groups without targets stay dark.
        if (targets->empty()) targets = group.Type == LightType::Reverse ? brakeTargets : nullptr;
        const std::string_view property =
            group.ShaderProperty.empty() ? glow::kDefaultGlowProp : std::string_view(group.ShaderProperty);
        group.PropId = glow::PropertyId(property);
        group.Resolved.clear();
        for (const GlowTarget& target : targets ? *targets : std::vector<GlowTarget>()) {
            const int index = glow::ResolveGlowIndex(target.Renderer, target.MaterialIndex, property);
            if (index >= 0) group.Resolved.push_back({target.Renderer, index});
        }
        group.Current = group.Target = group.Idle;
        for (const ResolvedTarget& target : group.Resolved) {
            glow::PBSetFloat(*target.Renderer, target.Index, group.PropId, group.Idle);
        }
    }
}

void Effects::UpdateGlowLights(float dt) {
    if (GlowLights.empty()) return;
    const bool owner = IsOwner();
    const float brake = owner ? (Vehicle ? math::Clamp01(Vehicle->getBrakeInput()) : 0.f) : _syncedBrake01;
    const bool reverse = owner ? Vehicle && IsReverse() : _syncedIsReverse;
    const bool lit = BlinkLit();
    for (GlowConfig& group : GlowLights) {
        float wanted = group.Target;
        switch (group.Type) {
            // Halfway between an idle of 0.2 and a full level of 1, a brake of 0.5 wants 0.6.
            case LightType::Brake: wanted = group.Idle + math::Clamp01(brake) * (group.Full - group.Idle); break;
            case LightType::Reverse: wanted = reverse ? group.Full : group.Idle; break;
            case LightType::Headlight: wanted = HeadlightsOn ? group.Full : group.Idle; break;
            case LightType::BlinkerLeft: wanted = (_hazard || _signalLeft) && lit ? group.Full : group.Idle; break;
            case LightType::BlinkerRight: wanted = (_hazard || _signalRight) && lit ? group.Full : group.Idle; break;
        }
        const float rate = wanted > group.Current ? group.RiseSpeed : group.FallSpeed;
        group.Current = math::MoveTowards(group.Current, wanted, rate * dt);
        group.Target = wanted;
    }

    // The entries stay from frame to frame, so that lighting the lamps allocates nothing.
    constexpr float kUnset = -1.f;
    // A slot that no live target claims in this frame keeps the mark and is passed over below.
    for (auto& [key, slot] : _glowAggregates) slot.Value = kUnset;
    for (const GlowConfig& group : GlowLights) {
        for (const ResolvedTarget& target : group.Resolved) {
            if (!target.Renderer) continue;
            const int key = glow::HashTarget(target.Renderer, target.Index, group.PropId);
            GlowAggregate& entry =
                _glowAggregates.try_emplace(key, GlowAggregate{target.Renderer, target.Index, group.PropId, kUnset})
                    .first->second;
            // The brightest group wins a shared slot: a brake group idling at 0.2 cannot dim a
            // reverse group at 1, whatever their order in the list.
            entry.Value = std::max(entry.Value, group.Current);
        }
    }
    for (const auto& [key, slot] : _glowAggregates) {
        if (slot.Value == kUnset) continue;
        const auto last = _lastGlowValues.find(key);
        // Measured against the last value written, so a slow fade still gets through once its
        // small steps add up.
        if (last != _lastGlowValues.end() && std::abs(last->second - slot.Value) <= glow::kGlowDiffEps) continue;
        _lastGlowValues[key] = slot.Value;
        if (slot.Renderer) glow::PBSetFloat(*slot.Renderer, slot.Submesh, slot.PropId, slot.Value);
    }
}
