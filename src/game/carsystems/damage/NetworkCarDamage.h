#pragma once

#include "engine/scene/Component.h"

class RealisticCarDamage;
namespace rooms {
struct Caller;
class View;
}  // namespace rooms

/// Repeats a car's knocks, repairs and lost bumpers on the other devices of the room. The calls stay in the room's
/// buffer, so that a player who joins later sees the same car. Only calls from the car's owner count.
class NetworkCarDamage : public Component {
public:
    static constexpr const char* kImpactCall = "RPC_ApplyImpact";
    static constexpr const char* kRepairCall = "RPC_Repair";
    static constexpr const char* kDetachCall = "RPC_DetachBumper";

    /// True offline, and for the car that this device drives.
    bool IsOwner() const;

    void BroadcastImpact(Vec3 point, Vec3 normal, float force);
    void BroadcastRepair();
    void BroadcastBumperDetach(bool isFront);

    void RPC_ApplyImpact(const rooms::Caller& caller, const Vec3& point, const Vec3& normal, float force);
    void RPC_Repair(const rooms::Caller& caller);
    void RPC_DetachBumper(const rooms::Caller& caller, bool isFront);

private:
    void OnCreate() override;
    bool InRoom() const;

    Ref<RealisticCarDamage> damage;
    Ref<rooms::View> view;
};
