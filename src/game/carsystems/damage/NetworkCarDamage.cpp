/*
 * Sends a car's knocks, repairs and bumper losses to the room, and passes those that arrive to the
 * local RealisticCarDamage if the caller owns the view. A knock is applied here before it is sent,
 * whereas a repair in a room waits for its own call to come back.
 */
#include "game/carsystems/damage/NetworkCarDamage.h"

#include <cmath>

#include "game/carsystems/damage/BumperDamage.h"
#include "game/carsystems/damage/RealisticCarDamage.h"
#include "game/common/PlayMode.h"
#include "net/rooms/View.h"

namespace {

/// Far beyond any car: a point out here comes from a broken or hostile sender.
constexpr float kLongestReach = 50.f;  ///< m

}  // namespace

bool NetworkCarDamage::IsOwner() const {
    return !*PlayMode::isMultiplayer || !view || view->IsMine();
}

void NetworkCarDamage::BroadcastImpact(Vec3 point, Vec3 normal, float force) {
    if (damage) damage->ApplyImpact(point, normal, force);
    // Goes to the others alone, since the line above has dented this car already.
    if (InRoom()) view->Call(kImpactCall, rooms::Target::OthersBuffered, point, normal, force);
}

void NetworkCarDamage::BroadcastRepair() {
    if (!InRoom()) {
        if (damage) damage->Repair();
        return;
    }
    // The sender is a target too, so RPC_Repair does the work here as well.
    view->Call(kRepairCall, rooms::Target::AllBuffered);
}

void NetworkCarDamage::BroadcastBumperDetach(bool isFront) {
    if (InRoom()) view->Call(kDetachCall, rooms::Target::OthersBuffered, isFront);
}

void NetworkCarDamage::RPC_ApplyImpact(const rooms::Caller& caller, const Vec3& point, const Vec3& normal,
                                       float force) {
    if (!caller.ownsView || !damage) return;
    // Comparisons with NaN are false, so the negated tests drop such points and normals too. A
    // point 60 m away is dropped, while a force of 3 passes and is clamped to 1.
    if (!(math::Length(point) <= kLongestReach) || !(math::Length(normal) <= 2.f) || !std::isfinite(force)) return;
    damage->ApplyImpact(point, normal, math::Clamp01(force));
}

void NetworkCarDamage::RPC_Repair(const rooms::Caller& caller) {
    if (caller.ownsView && damage) damage->Repair();
}

void NetworkCarDamage::RPC_DetachBumper(const rooms::Caller& caller, bool isFront) {
    if (!caller.ownsView || !damage) return;
    if (BumperDamage* bumper = isFront ? damage->frontBumper.Get() : damage->rearBumper.Get()) bumper->DetachVisual();
}

void NetworkCarDamage::OnCreate() {
    damage = Get<RealisticCarDamage>();
    view = Get<rooms::View>();
    if (!view) return;
    view->Handle(kImpactCall, *this, &NetworkCarDamage::RPC_ApplyImpact);
    view->Handle(kRepairCall, *this, &NetworkCarDamage::RPC_Repair);
    view->Handle(kDetachCall, *this, &NetworkCarDamage::RPC_DetachBumper);
}

bool NetworkCarDamage::InRoom() const {
    // A view with id 0 counts as outside a room, which keeps knocks and repairs local.
    return *PlayMode::isMultiplayer && view && view->Id() != 0;
}
