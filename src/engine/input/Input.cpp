/*
 * Turns device reports into a state that holds still for a frame. The feed functions only queue
 * closures; BeginFrame clears what belonged to the last frame and then runs the queue in order
 * until a report asks to wait. That report and all behind it stay for the next frame, so a press
 * and release that arrive together still show in separate frames. The query functions read the
 * resulting state, and the key ramps of the axes are moved last, once the keys are up to date.
 */
#include "engine/input/Input.h"

#include <bitset>
#include <cmath>
#include <deque>
#include <optional>

#include "engine/core/RunLocal.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/Time.h"

namespace input {
namespace {

constexpr float kKeyRampRate = 3.f;  ///< of an axis's range a second
constexpr float kStickDeadZone = 0.2f;
constexpr float kMouseAxisScale = 0.1f;
constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
constexpr float kDefaultDpi = 96.f;

struct NamedAxis {
    std::string_view name;
    std::vector<Key> positive;
    std::vector<Key> negative;
    std::optional<PadAxis> stick;
    // What the keys alone have built up, from -1 to 1; the stick never feeds into it.
    float ramped = 0;
};

struct State {
    /// Each returns false when it has to wait for the next frame, and holds up those behind it.
    std::deque<std::function<bool()>> reports;
    // Tracked even while typing. The queries hide it then, so a key that is still down when typing
    // ends reads as held again.
    std::bitset<kKeyCount> held;
    std::bitset<kKeyCount> pressed;
    std::bitset<kKeyCount> released;
    std::array<float, static_cast<size_t>(PadAxis::Count)> pad{};
    std::vector<Key> strokes;
    std::vector<Touch> touches;
    std::string text;
    Vec2 mouse;
    Vec2 mouseDelta;
    float wheel = 0;
    bool typing = false;
    bool twistWanted = false;
    std::optional<Vec2> twistPivot;  ///< where the right button went down, while its fingers are down
    float dpi = kDefaultDpi;
    std::vector<NamedAxis> axes{
        {"Horizontal", {Key::D, Key::Right}, {Key::A, Key::Left}, PadAxis::LeftX},
        {"Vertical", {Key::W, Key::Up}, {Key::S, Key::Down}, PadAxis::LeftY},
        {"Jump", {Key::Space, Key::PadSouth}},
        {"Fire1", {Key::LeftControl, Key::PadRightShoulder}},
        {"Fire2", {Key::LeftAlt, Key::PadLeftShoulder}},
        {"Fire3", {Key::LeftShift, Key::PadWest}},
    };
};

RunLocal<State> state;

size_t Index(Key key) {
    return static_cast<size_t>(key);
}

// The pointer leads into the vector, so it must not be kept across adding or erasing a touch.
Touch* FindTouch(int id) {
    const auto found = std::ranges::find(state->touches, id, &Touch::id);
    return found == state->touches.end() ? nullptr : &*found;
}

const NamedAxis* FindAxis(std::string_view name) {
    const auto found = std::ranges::find(state->axes, name, &NamedAxis::name);
    return found == state->axes.end() ? nullptr : &*found;
}

float KeyValue(const NamedAxis& axis) {
    // Opposite keys held together cancel out to 0. AnyHeld goes through IsHeld, so typing makes
    // this 0 as well.
    return static_cast<float>(AnyHeld(axis.positive)) - static_cast<float>(AnyHeld(axis.negative));
}

float StickOr(const NamedAxis& axis, float keyValue) {
    const float stick = axis.stick ? state->pad[static_cast<size_t>(*axis.stick)] : 0;
    if (std::abs(stick) <= kStickDeadZone) return keyValue;
    // Beyond the dead zone the stick overrides the keys. It is rescaled to start from 0 instead of
    // jumping: 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and the sign is put back.
    return std::copysign((std::abs(stick) - kStickDeadZone) / (1 - kStickDeadZone), stick);
}

float MouseAxis(std::string_view name) {
    if (name == "Mouse X") return state->mouseDelta.x * kMouseAxisScale;
    if (name == "Mouse Y") return state->mouseDelta.y * kMouseAxisScale;
    return name == "Mouse ScrollWheel" ? state->wheel * kMouseAxisScale : 0;
}

template <class Apply>
void Report(Apply apply) {
    // Wraps a change that never has to wait.
    state->reports.push_back([apply] {
        apply();
        return true;
    });
}

}  // namespace

bool IsHeld(Key key) {
    return !state->typing && state->held[Index(key)];
}

bool WasPressed(Key key) {
    return !state->typing && state->pressed[Index(key)];
}

bool WasReleased(Key key) {
    return !state->typing && state->released[Index(key)];
}

bool AnyHeld(std::span<const Key> keys) {
    return std::ranges::any_of(keys, IsHeld);
}

float RawAxis(std::string_view name) {
    const NamedAxis* axis = FindAxis(name);
    return axis ? StickOr(*axis, KeyValue(*axis)) : MouseAxis(name);
}

float Axis(std::string_view name) {
    const NamedAxis* axis = FindAxis(name);
    return axis ? StickOr(*axis, axis->ramped) : MouseAxis(name);
}

std::span<const Touch> Touches() {
    return state->touches;
}

Vec2 MousePosition() {
    return state->mouse;
}

float Wheel() {
    return state->wheel;
}

void WantTwist(bool wanted) {
    state->twistWanted = wanted;
}

float Dpi() {
    return state->dpi;
}

void SetDpi(float dotsPerInch) {
    // NaN, infinity, zero and negative values all fall back to the default, so callers can divide
    // by the result.
    state->dpi = std::isfinite(dotsPerInch) && dotsPerInch > 0.f ? dotsPerInch : kDefaultDpi;
}

void SetTyping(bool typing) {
    state->typing = typing;
}

bool IsTyping() {
    return state->typing;
}

const std::string& TypedText() {
    return state->text;
}

std::span<const Key> KeyStrokes() {
    return state->strokes;
}

bool IsControlHeld() {
    // Reads the raw state because IsHeld is false while typing, which is just when input fields
    // ask.
    return state->held[Index(Key::LeftControl)] || state->held[Index(Key::RightControl)];
}

void feed::KeyDown(Key key) {
    Report([key] {
        // A repeated report of a key already down is no new press, but it does count as another
        // stroke.
        if (!state->held[Index(key)]) state->pressed.set(Index(key));
        state->held.set(Index(key));
        state->strokes.push_back(key);
    });
}

void feed::KeyUp(Key key) {
    // The wait lasts one frame, as BeginFrame clears `pressed` before it runs the queue. A release
    // of a key that is not held, as after ReleaseAll, marks nothing.
    state->reports.push_back([key] {
        if (state->pressed[Index(key)]) return false;  // Even the shortest press is held for a frame.
        if (state->held[Index(key)]) state->released.set(Index(key));
        state->held.reset(Index(key));
        return true;
    });
}

void feed::Text(std::string text) {
    Report([text] { state->text += text; });
}

void feed::FingerDown(int id, Vec2 position) {
    state->reports.push_back([id, position] {
        // A finger that has ended keeps its id until the next frame, so a new one with that id
        // waits. If the finger is still down, the repeated report is dropped.
        if (const Touch* touch = FindTouch(id)) return touch->phase != Touch::Phase::Ended;
        state->touches.push_back({.id = id, .position = position});
        return true;
    });
}

void feed::FingerMove(int id, Vec2 position) {
    state->reports.push_back([id, position] {
        Touch* touch = FindTouch(id);
        // Moves of unknown or ended fingers, and moves to the same place, are dropped before the
        // check for waiting, so they never hold up the queue.
        if (!touch || touch->phase == Touch::Phase::Ended || touch->position == position) return true;
        if (touch->phase == Touch::Phase::Began) return false;
        // Several moves in one frame add up, so the delta covers the whole way.
        touch->delta += position - touch->position;
        touch->position = position;
        touch->phase = Touch::Phase::Moved;
        return true;
    });
}

void feed::FingerUp(int id) {
    state->reports.push_back([id] {
        Touch* touch = FindTouch(id);
        if (touch && touch->phase == Touch::Phase::Began) return false;
        if (touch) touch->phase = Touch::Phase::Ended;
        return true;
    });
}

void feed::MouseMove(Vec2 position) {
    // The mouse moves at once. The twist fingers get a report of their own because it may have to
    // wait until they are past Began.
    Report([position] { state->mouseDelta += position - std::exchange(state->mouse, position); });
    state->reports.push_back([position] {
        if (!state->twistPivot) return true;
        const Vec2 pivot = *state->twistPivot;
        // The second finger is the mouse mirrored about the pivot: with the pivot at (100, 100)
        // and the mouse at (130, 110), it lies at (70, 90).
        for (const auto& [id, at] :
             {std::pair{Touch::kTwistIds[0], position}, {Touch::kTwistIds[1], 2.f * pivot - position}}) {
            Touch* touch = FindTouch(id);
            if (!touch || touch->phase == Touch::Phase::Ended || touch->position == at) continue;
            if (touch->phase == Touch::Phase::Began) return false;
            touch->delta += at - touch->position;
            touch->position = at;
            touch->phase = Touch::Phase::Moved;
        }
        return true;
    });
}

void feed::RightButton(bool down, Vec2 position) {
    state->reports.push_back([down, position] {
        if (down) {
            // Only the press asks whether a twist is wanted. The release goes by the pivot, so a
            // twist under way still ends properly if it stops being wanted.
            if (!state->twistWanted || state->twistPivot) return true;
            state->twistPivot = position;
            for (const int id : Touch::kTwistIds) state->touches.push_back({.id = id, .position = position});
            return true;
        }
        if (!state->twistPivot) return true;
        // Both fingers are checked before either is changed, so that they end in the same frame.
        for (const int id : Touch::kTwistIds) {
            if (const Touch* touch = FindTouch(id); touch && touch->phase == Touch::Phase::Began) return false;
        }
        for (const int id : Touch::kTwistIds) {
            if (Touch* touch = FindTouch(id)) touch->phase = Touch::Phase::Ended;
        }
        state->twistPivot.reset();
        return true;
    });
}

void feed::Wheel(float notches) {
    Report([notches] { state->wheel += notches; });
}

void feed::PadMove(PadAxis axis, float value) {
    Report([axis, value] { state->pad[static_cast<size_t>(axis)] = value; });
}

void feed::ReleaseAll() {
    // This does not wait for fresh presses: a key that went down in the same frame then reads as
    // both pressed and released.
    Report([] {
        state->released |= std::exchange(state->held, {});
        state->pad = {};
        for (Touch& touch : state->touches) touch.phase = Touch::Phase::Ended;
        state->twistPivot.reset();
    });
}

void feed::BeginFrame() {
    State& s = *state;
    s.pressed.reset();
    s.released.reset();
    s.strokes.clear();
    s.text.clear();
    s.mouseDelta = {};
    s.wheel = 0;
    // Ended touches have been visible for their frame. They go before the queue runs, which frees
    // their ids for fingers waiting to come down.
    std::erase_if(s.touches, [](const Touch& touch) { return touch.phase == Touch::Phase::Ended; });
    // The rest start the frame at rest with no delta, and the reports then mark those that move.
    for (Touch& touch : s.touches) touch = {touch.id, Touch::Phase::Stationary, touch.position};

    while (!s.reports.empty() && s.reports.front()()) s.reports.pop_front();

    // At 60 frames a second this is 3 / 60 = 0.05 a frame, so an axis takes 20 frames from rest to
    // its full value.
    const float ramp = kKeyRampRate * Time::UnscaledDelta();
    for (NamedAxis& axis : s.axes) {
        const float target = KeyValue(axis);
        // Reversing drops the old direction at once: from 0.8, the opposite key gives -0.05 in
        // that frame instead of 0.75. Letting go has a target of 0 and so ramps back gradually.
        if (target * axis.ramped < 0) axis.ramped = 0;
        axis.ramped += std::clamp(target - axis.ramped, -ramp, ramp);
    }
}

}  // namespace input
