/*
 * Runs animations over time. Animate puts a state into `playing`, which owns it, while a Tween is
 * a handle that finds the state again as long as it exists. Update advances the elapsed time and
 * calls Seek, which works out the current play and has Show apply the value and pass the time on
 * to the steps of a sequence. Steps get their time from their sequence alone, and ended tweens are
 * dropped at the end of Update.
 */
#include "engine/tween/Tween.h"

#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

struct Tween::State {
    struct Step {
        float start = 0;
        std::shared_ptr<State> tween;
    };

    bool IsLive() const { return !ended && target; }
    // Play counts below one count as one. A delay of 1, a duration of 2 and 3 plays make 7.
    float Length() const { return delay + duration * static_cast<float>(std::max(plays, 1)); }

    void AddStep(float start, std::shared_ptr<State> step) {
        if (!step) return;
        // Update now skips the step and drops it from `playing`, leaving the sequence to keep it
        // alive.
        step->inSequence = true;
        // The step's length is read here, so a delay or repeat given to it later does not lengthen
        // the sequence.
        duration = std::max(duration, start + step->Length());
        steps.push_back({start, std::move(step)});
    }

    /// Shows the state at `time` since the tween was made.
    void Seek(float time) {
        if (!IsLive() || time < delay) return;
        const bool finished = duration <= 0 || (plays != kForever && time >= Length());
        const float played = finished ? static_cast<float>(std::max(plays, 1)) : (time - delay) / duration;
        // With a delay of 1 and a duration of 2, time 4.5 gives 1.75 plays: play 1 at progress
        // 0.75. At the end of 3 plays, subtracting one gives play 2 at progress 1 instead of play
        // 3 at 0.
        const int play = static_cast<int>(played) - (finished ? 1 : 0);
        if (std::exchange(currentPlay, play) != play && !pingPong) RewindSteps();

        const float progress = played - static_cast<float>(play);
        // Odd plays run backwards, so 0.75 is shown as 0.25.
        Show(pingPong && play % 2 == 1 ? 1 - progress : progress);
        // Show runs outside code that may have killed this tween, in which case `onComplete` is
        // not called.
        if (!finished || !IsLive()) return;
        // Set before the call, so that the tween already counts as over inside `onComplete`.
        ended = true;
        if (onComplete) onComplete();
    }

    void Show(float progress) {
        // `begin` waits until the first value is shown, so the start value is the one found after
        // the delay or the earlier steps.
        if (!apply && begin) apply = begin();
        if (apply) apply(Eased(ease, progress));
        for (size_t i = 0; i < steps.size() && IsLive(); ++i) {
            // Steps get the progress without the ease, which shapes only `apply`. In a sequence of
            // 3 s at progress 0.5, a step that starts at 1 is shown at 0.5 s. At the end, infinity
            // finishes the steps whatever the rounding.
            steps[i].tween->Seek(progress >= 1 ? INFINITY : progress * duration - steps[i].start);
        }
    }

    void RewindSteps() {
        if (steps.empty()) return;
        // Finishes the old play first, since a frame can jump past its end and steps may still be
        // short of theirs. Their `apply` is kept, so the next play starts from the same values.
        Show(1);
        for (const Step& step : steps) step.tween->ended = false;
    }

    // Animate fills the first three fields by position, so their order must stay.
    Ref<const Referable> target;
    float duration = 0;
    std::function<std::function<void(float)>()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    std::vector<Step> steps;
    Ease ease = Ease::OutQuad;
    float delay = 0;
    float elapsed = 0;
    int plays = 1;
    int currentPlay = 0;
    bool pingPong = false;
    bool realTime = false;
    bool inSequence = false;
    bool ended = false;
};

namespace {

RunLocal<std::vector<std::shared_ptr<Tween::State>>> playing;

template <auto Get, auto Set>
Tween AnimateVector(Object& object, Vec3 to, float duration) {
    return tween::Property(
        object, [&object] { return (object.*Get)(); }, [&object](Vec3 value) { (object.*Set)(value); }, to, duration);
}

template <auto Get, auto Set>
Tween AnimateRotation(Object& object, Quat to, float duration) {
    return tween::Animate(object, duration, [&object, to] {
        // The start rotation is read when this outer function runs, not when the tween is made.
        return [&object, to, from = Quat((object.*Get)())](float t) { (object.*Set)(glm::slerp(from, to, t)); };
    });
}

}  // namespace

// All the setters go through here, and do nothing once the state is gone.
Tween Tween::Change(const std::function<void(State&)>& change) const {
    if (const auto live = state.lock()) change(*live);
    return *this;
}

Tween Tween::With(Ease ease) const {
    return Change([&](State& tween) { tween.ease = ease; });
}

Tween Tween::After(float delay) const {
    return Change([&](State& tween) { tween.delay = delay; });
}

Tween Tween::OnRealTime() const {
    return Change([](State& tween) { tween.realTime = true; });
}

Tween Tween::Repeat(int times) const {
    return Change([&](State& tween) { tween.plays = times; });
}

Tween Tween::PingPong(int times) const {
    return Repeat(times).Change([](State& tween) { tween.pingPong = true; });
}

Tween Tween::OnComplete(std::function<void()> call) const {
    return Change([&](State& tween) { tween.onComplete = std::move(call); });
}

// Starts the step after everything added so far. Then(2 s), Together(3 s) and Then start their
// steps at 0, 0 and 3.
Tween Tween::Then(const Tween& step) const {
    return Change([&](State& sequence) { sequence.AddStep(sequence.duration, step.state.lock()); });
}

// Shares the start of the step added last, or starts at 0 when there is none.
Tween Tween::Together(const Tween& step) const {
    return Change([&](State& sequence) {
        sequence.AddStep(sequence.steps.empty() ? 0 : sequence.steps.back().start, step.state.lock());
    });
}

Tween Tween::ThenWait(float seconds) const {
    // The longer duration moves the start of the next Then.
    return Change([&](State& sequence) { sequence.duration += seconds; });
}

Tween Tween::ThenCall(std::function<void()> call) const {
    return Change([&](State& sequence) {
        // An empty sequence has no duration, so it finishes, and makes the call, as soon as its
        // start is reached.
        if (sequence.target) Then(tween::Sequence(*sequence.target).OnComplete(std::move(call)));
    });
}

bool Tween::IsPlaying() const {
    const auto live = state.lock();
    return live && live->IsLive();
}

void Tween::Kill() const {
    // Only marks the tween, without calling `onComplete`; Update removes it.
    Change([](State& tween) { tween.ended = true; });
}

namespace tween {

Tween Animate(const Referable& target, float duration, std::function<std::function<void(float)>()> begin) {
    return Tween(
        playing->emplace_back(std::make_shared<Tween::State>(Tween::State{target, duration, std::move(begin)})));
}

Tween Value(const Referable& target, float from, float to, float duration, std::function<void(float)> set) {
    return Property(target, [from] { return from; }, std::move(set), to, duration);
}

Tween Move(Object& object, Vec3 to, float duration) {
    return AnimateVector<&Object::Position, &Object::SetPosition>(object, to, duration);
}

Tween MoveLocal(Object& object, Vec3 to, float duration) {
    return AnimateVector<&Object::LocalPosition, &Object::SetLocalPosition>(object, to, duration);
}

Tween Rotate(Object& object, Quat to, float duration) {
    return AnimateRotation<&Object::Rotation, &Object::SetRotation>(object, to, duration);
}

Tween RotateLocal(Object& object, Quat to, float duration) {
    return AnimateRotation<&Object::LocalRotation, &Object::SetLocalRotation>(object, to, duration);
}

Tween Scale(Object& object, Vec3 to, float duration) {
    return AnimateVector<&Object::LocalScale, &Object::SetLocalScale>(object, to, duration);
}

Tween Scale(Object& object, float to, float duration) {
    return Scale(object, Vec3(to), duration);
}

Tween Punch(Object& object, float amount, float duration, int swings) {
    const float angle = std::numbers::pi_v<float> * static_cast<float>(swings);
    const auto begin = [&object, amount, angle] {
        return [&object, amount, angle, rest = object.LocalScale()](float t) {
            // The sine makes `swings` half waves and the last factor lets them fade to 0 at the
            // end. With 2 swings, t = 0.25 gives a sine of 1 and adds 0.75 of `amount`.
            object.SetLocalScale(rest + amount * std::sin(t * angle) * (1 - t));
        };
    };
    return Animate(object, duration, begin).With(Ease::Linear);
}

Tween Sequence(const Referable& target) {
    // The duration starts at 0 and grows with the steps.
    return Animate(target, 0, {});
}

void Kill(const Referable& target) {
    for (const auto& tween : *playing) {
        if (tween->target == &target) tween->ended = true;
        // Ends matching steps too, while a sequence with another target plays on.
        for (const auto& step : tween->steps) step.tween->ended |= step.tween->target == &target;
    }
}

void Update() {
    auto& tweens = *playing;
    // Callbacks may add tweens, which can move the vector's contents, hence the index. The count
    // is taken beforehand, so new tweens start with the next Update.
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
        Tween::State& tween = *tweens[i];
        if (tween.inSequence) continue;
        tween.elapsed += tween.realTime ? Time::UnscaledDelta() : Time::Delta();
        try {
            tween.Seek(tween.elapsed);
        } catch (...) {
            // An exception ends only the tween that threw it.
            tween.ended = true;
            Log::Exception("Tween");
        }
    }
    // Erasing waits until the loop is done, so the indices above stay right.
    std::erase_if(tweens, [](const auto& tween) { return tween->inSequence || !tween->IsLive(); });
}

}  // namespace tween
