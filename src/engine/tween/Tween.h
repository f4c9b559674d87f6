#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

class Object;

/// A handle to a running animation: `tween::Scale(card, 1.f, 0.3f).With(Ease::OutBack).OnRealTime()`.
/// The animation runs whether or not the handle is kept, and ends with its target. An empty handle ignores calls.
class Tween {
public:
    static constexpr int kForever = -1;

    struct State;

    Tween() = default;
    explicit Tween(std::weak_ptr<State> state) : state(std::move(state)) {}

    /// The default is `Ease::OutQuad`.
    Tween With(Ease ease) const;
    Tween After(float delay) const;

    /// Goes on at time scale 0.
    Tween OnRealTime() const;

    /// Plays `times` in all: each from the start, or back and forth.
    Tween Repeat(int times = kForever) const;
    Tween PingPong(int times = kForever) const;
    Tween OnComplete(std::function<void()> call) const;

    /// For a sequence: plays `step` after all that it holds so far, or together with the step added last.
    Tween Then(const Tween& step) const;
    Tween Together(const Tween& step) const;
    Tween ThenWait(float seconds) const;
    Tween ThenCall(std::function<void()> call) const;

    bool IsPlaying() const;

    /// Stops where it is, without the completion call.
    void Kill() const;

private:
    Tween Change(const std::function<void(State&)>& change) const;

    std::weak_ptr<State> state;
};

/// Each animation starts from the value that it finds when its delay is over. Durations are in seconds.
namespace tween {

/// The general form. `begin` runs at the start, and returns what applies each eased progress.
Tween Animate(const Referable& target, float duration, std::function<std::function<void(float)>()> begin);

/// Animates what `get` reads and `set` writes, a number or a vector, to `to`.
template <class T, class Get, class Set>
Tween Property(const Referable& target, Get get, Set set, T to, float duration) {
    return Animate(target, duration, [=] { return [=, from = T(get())](float t) { set(from + (to - from) * t); }; });
}

Tween Value(const Referable& target, float from, float to, float duration, std::function<void(float)> set);

Tween Move(Object& object, Vec3 to, float duration);
Tween MoveLocal(Object& object, Vec3 to, float duration);
Tween Rotate(Object& object, Quat to, float duration);
Tween RotateLocal(Object& object, Quat to, float duration);
Tween Scale(Object& object, Vec3 to, float duration);
Tween Scale(Object& object, float to, float duration);

/// Swings the scale by up to `amount`, ever less, and ends where it began.
Tween Punch(Object& object, float amount, float duration, int swings = 3);

/// An empty sequence, to be filled with `Then` and `Together`. Its steps follow its clock.
Tween Sequence(const Referable& target);

/// Stops every animation of `target`.
void Kill(const Referable& target);

/// The application does this once a frame.
void Update();

}  // namespace tween
