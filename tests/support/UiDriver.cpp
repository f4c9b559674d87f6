/*
 * Targets are looked up afresh among the active objects of the screen canvases, then filtered by
 * Matches and by whether they are shown or can be reached. Tap, Press, Drag and the keys feed raw
 * input at the found position and step frames so that the UI handles it as it would a player's.
 * Look-ups that fail throw with the texts or obstacles found, so a broken test explains itself.
 */
#include "support/UiDriver.h"

#include "engine/core/Text.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Screen.h"
#include "engine/ui/Ui.h"

namespace {

constexpr int kTappingFinger = 100;
constexpr int kMostWheelTurns = 500;

Vec2 CenterOf(const Object& object) {
    return object.Get<RectTransform>()->ScreenRect().Center();
}

// The whole target is tried first, so a text that contains a slash still matches. Otherwise the
// part after the last slash must match the object and the rest some object above it, at any
// distance: "A/B/C" needs a C below a B that is itself below an A.
bool Matches(const Object& object, std::string_view target) {
    if (object.name == target) return true;
    auto* label = object.Get<Label>();
    if (label && label->IsEnabled() && (label->GetCaption().Id() == target || label->ShownText() == target))
        return true;

    const size_t slash = target.rfind('/');
    if (slash == target.npos || !Matches(object, target.substr(slash + 1))) return false;
    for (const Object* above = object.Parent(); above; above = above->Parent()) {
        if (Matches(*above, target.substr(0, slash))) return true;
    }
    return false;
}

// Parents come before their children, so the first match of a target is the outer one.
void CollectElements(const RectTransform& element, std::vector<Object*>& found) {
    found.push_back(&element.GetObject());
    for (const RectTransform* child : element.Children()) CollectElements(*child, found);
}

/// The active objects of the screen canvases.
std::vector<Object*> Elements() {
    // Layout runs first so that the rectangles read afterwards fit the current state of the UI.
    ui::LayOut();
    std::vector<Object*> found;
    for (const Canvas* canvas : Canvas::Sorted()) {
        if (!canvas->IsWorldSpace()) CollectElements(canvas->GetRect(), found);
    }
    return found;
}

std::vector<Object*> Candidates(std::string_view target) {
    std::vector<Object*> found = Elements();
    std::erase_if(found, [&](Object* object) { return !Matches(*object, target); });
    return found;
}

// Only the object's middle counts: one that is half off the screen is shown as long as its centre
// is inside. A faded group or a mask hides it from any level above, or on the object itself.
bool IsShown(const Object& object) {
    const Vec2 center = CenterOf(object);
    for (const Object* above = &object; above; above = above->Parent()) {
        const auto* group = above->Get<CanvasGroup>();
        const auto* mask = above->Get<Mask>();
        if ((group && group->alpha <= 0.f) || (mask && !mask->LetsPointerIn(center))) return false;
    }
    return Rect::FromMinMax({}, Screen::Size()).Contains(center);
}

// Finds the nearest object, from this one upwards, that takes presses or drags; null when there is
// none.
Object* HandlerAt(Object* object) {
    while (object && !object->Get<PointerHandler>() && !object->Get<DragHandler>()) object = object->Parent();
    return object;
}

/// Empty when a finger on the object's middle would reach it.
std::string Obstacle(Object& object) {
    if (!IsShown(object)) return "is off screen";
    Object* hit = ui::HitTest(CenterOf(object));
    Object* handler = HandlerAt(hit);
    // The target may be a label inside a button or a panel around one. So the touch counts if it
    // lands on the handler that the target itself leads to, or on one within the target.
    if (!handler || (handler != HandlerAt(&object) && !handler->IsWithin(object))) {
        return hit && HandlerAt(&object) ? "is covered by " + hit->Path() : "takes no touches";
    }
    const auto* control = handler->Get<Selectable>();
    return control && !control->IsInteractable() ? "is disabled" : "";
}

[[noreturn]] void ThrowNotShown(std::string_view target) {
    std::string shown;
    for (Object* object : Elements()) {
        if (auto* label = object->Get<Label>()) shown += fmt::format(" \"{}\"", label->ShownText());
    }
    throw std::runtime_error(fmt::format("\"{}\" is not on the screen, which reads:{}", target, shown));
}

}  // namespace

UiDriver& UiDriver::Tap(std::string_view target) {
    return TapAt(CenterOf(FindTouchable(target)));
}

UiDriver& UiDriver::TapAt(Vec2 pixel) {
    input::feed::FingerDown(kTappingFinger, pixel);
    // The finger stays down for a whole frame, so that press and release are not fed within the
    // same one.
    Step();
    input::feed::FingerUp(kTappingFinger);
    Step(2);
    return *this;
}

UiDriver& UiDriver::Press(std::string_view target) {
    // A finger's number is its index in `held`, so it must be taken before the target is added.
    // The numbers have to stay below kTappingFinger, or a tap would share a held finger.
    input::feed::FingerDown(static_cast<int>(held.size()), CenterOf(FindTouchable(target)));
    held.emplace_back(target);
    Step();
    return *this;
}

UiDriver& UiDriver::Release(std::string_view target) {
    const auto finger = std::ranges::find(held, target);
    if (finger == held.end()) throw std::runtime_error(fmt::format("No finger is on \"{}\"", target));
    input::feed::FingerUp(static_cast<int>(finger - held.begin()));
    // The entry is emptied, not erased, because erasing would shift the numbers of the fingers
    // pressed later: with "Gas" on 0 and "Brake" on 1, lifting 0 must leave "Brake" on 1.
    finger->clear();
    Step();
    return *this;
}

UiDriver& UiDriver::Drag(std::string_view target, Vec2 from, Vec2 to, int frames) {
    // Measured once, before the touch, so the path stays fixed on the screen even if the drag
    // moves the target.
    const Rect area = FindShown(target).Get<RectTransform>()->ScreenRect();
    input::feed::FingerDown(kTappingFinger, area.PointAt(from));
    Step();
    for (int frame = 1; frame <= frames; ++frame) {
        // With 10 frames the first move covers a tenth of the way and the last lands exactly on
        // `to`.
        input::feed::FingerMove(kTappingFinger, area.PointAt(glm::mix(from, to, static_cast<float>(frame) / frames)));
        Step();
    }
    input::feed::FingerUp(kTappingFinger);
    Step(2);
    return *this;
}

UiDriver& UiDriver::ScrollTo(std::string_view target) {
    // Unlike the other look-ups this accepts an object that is not shown, since bringing it into
    // view is the point. Without a list around it nothing turns, and running out of turns does not
    // throw.
    const std::vector<Object*> candidates = Candidates(target);
    if (candidates.empty()) ThrowNotShown(target);
    const Ref<Object> item = candidates.front();
    const Ref<ScrollView> list = item->GetInParent<ScrollView>();
    for (int turn = 0; list && !IsShown(*item) && turn < kMostWheelTurns; ++turn) {
        const Vec2 away = CenterOf(*item) - CenterOf(*list);
        // Positive when the target lies further on in the list. The screen's y points up, so an
        // item 200 below the list's middle gives 200 and turns the wheel by -1; a mirrored
        // horizontal list runs leftwards.
        const float ahead = !list->horizontal ? -away.y : list->GetRect().IsMirrored() ? -away.x : away.x;
        input::feed::MouseMove(CenterOf(*list));
        input::feed::Wheel(ahead > 0.f ? -1.f : 1.f);
        Step();
    }
    // Leaves the pointer outside the screen, so that it hovers over nothing in later steps.
    input::feed::MouseMove(Vec2(-1.f));
    return *this;
}

UiDriver& UiDriver::Type(std::string_view field, std::string text) {
    Tap(field);
    if (!InputField::Focused()) throw std::runtime_error(fmt::format("\"{}\" is no input field", field));
    // Backspace erases only what is before the cursor, so the cursor goes to the end first.
    Stroke(Key::End);
    for (size_t left = Text::Length(InputField::Focused()->GetText()); left > 0; --left) Stroke(Key::Backspace);
    input::feed::Text(std::move(text));
    Step();
    return *this;
}

UiDriver& UiDriver::Stroke(Key key) {
    input::feed::KeyDown(key);
    Step();
    input::feed::KeyUp(key);
    Step();
    return *this;
}

bool UiDriver::Sees(std::string_view target) {
    return std::ranges::any_of(Candidates(target), [](Object* object) { return IsShown(*object); });
}

UiDriver& UiDriver::AwaitSight(std::string_view target, double limit) {
    if (!RunUntil([&] { return Sees(target); }, limit)) ThrowNotShown(target);
    return *this;
}

bool UiDriver::CanTap(std::string_view target) {
    return std::ranges::any_of(Candidates(target), [](Object* object) { return Obstacle(*object).empty(); });
}

std::string UiDriver::TextOf(std::string_view target) {
    return Ref<Label>(FindShown(target).GetInChildren<Label>())->ShownText();
}

std::vector<std::string> UiDriver::TextFaults() {
    std::vector<std::string> faults;
    for (Object* object : Elements()) {
        auto* label = object->Get<Label>();
        if (!label || !label->IsEnabled()) continue;
        // One fault is reported per label, and a missing glyph takes precedence over an overflow.
        const char* fault = label->HasMissingGlyphs() ? "lacks a glyph" : label->Overflows() ? "overflows" : nullptr;
        if (fault) faults.push_back(fmt::format("\"{}\" {} at {}", label->ShownText(), fault, object->Path()));
    }
    return faults;
}

std::vector<std::pair<std::string, std::string>> UiDriver::ShownTexts() {
    std::vector<std::pair<std::string, std::string>> texts;
    for (Object* object : Elements()) {
        auto* label = object->Get<Label>();
        if (label && label->IsEnabled() && object->IsActive() && IsShown(*object))
            texts.emplace_back(object->Path(), label->ShownText());
    }
    return texts;
}

Object& UiDriver::FindShown(std::string_view target) {
    for (Object* candidate : Candidates(target)) {
        if (IsShown(*candidate)) return *candidate;
    }
    ThrowNotShown(target);
}

Object& UiDriver::FindTouchable(std::string_view target) {
    std::string obstacles;
    for (Object* candidate : Candidates(target)) {
        const std::string obstacle = Obstacle(*candidate);
        if (obstacle.empty()) return *candidate;
        obstacles += fmt::format("\n  {} {}", candidate->Path(), obstacle);
    }
    // No obstacles means that nothing matched at all; otherwise each match is listed with what
    // stops it.
    if (obstacles.empty()) ThrowNotShown(target);
    throw std::runtime_error(fmt::format("Cannot touch \"{}\":{}", target, obstacles));
}
