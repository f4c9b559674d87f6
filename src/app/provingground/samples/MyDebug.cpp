/*
 * Turns held keys into pushes on a rigid body and into gradual changes of three shared numbers.
 * The pushes belong to the fixed step, the numbers change by frame time, and the window shows
 * them.
 */
#include "app/provingground/samples/MyDebug.h"

#include <fmt/format.h>

#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"

namespace Durvane {
namespace {

// 1 with `up` alone held, -1 with `down` alone, and 0 with neither or both, because the two
// cancel.
float KeyAxis(Key up, Key down) {
    return static_cast<float>(input::IsHeld(up) - input::IsHeld(down));
}

}  // namespace

void MyDebug::OnFixedUpdate() {
    RigidBody* body = Get<RigidBody>();
    if (!body) return;
    body->AddLocalForce(DebugForce *
                        Vec3(KeyAxis(Key::Keypad6, Key::Keypad4), 0.f, KeyAxis(Key::Keypad8, Key::Keypad5)));
    body->AddForce(DebugForce * KeyAxis(Key::Keypad7, Key::Keypad1) * math::kUp);
}

void MyDebug::OnUpdate() {
    *test1 += KeyAxis(Key::Y, Key::H) * Time::Delta();
    *test2 += KeyAxis(Key::U, Key::J) * Time::Delta();
    *test3 += KeyAxis(Key::I, Key::K) * Time::Delta();
}

void MyDebug::drawGui() {
    if (!ShowGUI) return;
    window("Debug", {5.f, 5.f, 100.f, 100.f}, [] {
        for (const float value : {*test1, *test2, *test3}) debug::Label(fmt::format("{:.3f}", value));
    });
}

}  // namespace Durvane
