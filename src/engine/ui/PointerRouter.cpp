/*
 * Turns touches and the mouse into calls on the handlers of UI objects. Update takes each touch
 * through Press, Move and Release, then lets the mouse hover and scroll. HitTest finds the topmost
 * object that stops the pointer; from there a press climbs to the nearest PointerHandler, and a
 * drag to the nearest DragHandler that wants it. A Finger remembers these targets from one Update
 * to the next, so a gesture stays with the objects it began on.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/InputField.h"

namespace {

constexpr float kDragThreshold = 0.012f;  // of the screen's height

template <class Handler, class Test>
bool AnyHandler(const Object& object, Test test) {
    // Stops at the first handler whose test returns true. This matters for tests that act, such as
    // OnWheel: later handlers are not called.
    return std::ranges::any_of(object.Components(), [&](Component* component) {
        auto* handler = component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
        return handler && test(*handler);
    });
}

template <class Handler>
bool HasHandler(const Object& object) {
    return AnyHandler<Handler>(object, [](Handler&) { return true; });
}

Object* NearestPointerHandler(Object* object) {
    while (object && !HasHandler<PointerHandler>(*object)) object = object->Parent();
    return object;
}

/// What ends a gesture also reaches handlers that were hidden since it began.
enum class Reach { Enabled, All };

template <class Handler>
void Send(Object* object, void (Handler::*call)(const PointerEvent&), const PointerEvent& event,
          Reach reach = Reach::Enabled) {
    if (!object) return;
    // Goes through a copy, since a handler may add or remove components while it runs. IsAlive is
    // asked just before each call, as an earlier handler may have destroyed this one.
    for (Component* component : std::vector(object->Components())) {
        auto* handler = dynamic_cast<Handler*>(component);
        if (!handler || !component->IsAlive() || (reach == Reach::Enabled && !component->IsActiveAndEnabled()))
            continue;
        Log::Guard("Pointer", [&] { (handler->*call)(event); });
    }
}

Object* HitIn(const RectTransform& element, Vec2 pixel) {
    Object& object = element.GetObject();
    const auto keepsOut = [&](UiComponent* part) { return part && part->IsEnabled() && !part->LetsPointerIn(pixel); };
    if (!object.IsActive() || std::ranges::any_of(element.Parts(), keepsOut)) return nullptr;

    // Later siblings lie on top, so they are tried first. Children are tried before the element's
    // own rectangle, so one that sticks out can still be hit unless a part such as a Mask keeps
    // the pointer out.
    for (auto child = element.Children().rbegin(); child != element.Children().rend(); ++child) {
        if (Object* hit = *child ? HitIn(**child, pixel) : nullptr) return hit;
    }
    if (!element.ContainsScreenPoint(pixel)) return nullptr;
    // An element that does not stop the pointer returns null, and the search goes on to what lies
    // beneath it.
    const bool stops = element.blocksPointer || HasHandler<PointerHandler>(object) || HasHandler<DragHandler>(object);
    return stops ? &object : nullptr;
}

}  // namespace

Object* PointerRouter::HitTest(Vec2 pixel) {
    const auto& canvases = Canvas::Sorted();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (Object* hit = (*canvas)->IsWorldSpace() ? nullptr : HitIn((*canvas)->GetRect(), pixel)) return hit;
    }
    return nullptr;
}

void PointerRouter::Update() {
    // Lifted fingers stay until the next Update, so PressedOnUi can still answer for them in the
    // frame of their release.
    std::erase_if(fingers, [](const auto& entry) { return entry.second.lifted; });
    for (const Touch& touch : input::Touches()) {
        // The right button's stand-in fingers twist what lies in the world, and press no control.
        if (touch.id != Touch::kTwistIds[0] && touch.id != Touch::kTwistIds[1]) Route(touch);
    }
    FollowMouse();
}

bool PointerRouter::PressedOnUi(int finger) const {
    const auto found = fingers.find(finger);
    return found != fingers.end() && found->second.onUi;
}

void PointerRouter::Route(const Touch& touch) {
    Finger& finger = fingers[touch.id];
    if (touch.phase == Touch::Phase::Began) {
        // Starts from a clean Finger, with nothing left of an earlier gesture under the same id.
        // Delta comes out as zero below, so Move waits for a later touch.
        finger = {.event = {touch.id, touch.position, {}, touch.position}};
        Press(finger);
    }
    finger.event.delta = touch.position - finger.event.position;
    finger.event.position = touch.position;
    if (finger.event.delta != Vec2(0.f)) Move(finger);
    if (touch.phase == Touch::Phase::Ended) Release(finger);

    // The mouse hovers whether its button is down or not.
    if (touch.id == Touch::kMouseId) return;
    Hover(finger, touch.phase == Touch::Phase::Ended ? nullptr : NearestPointerHandler(HitTest(touch.position)));
}

void PointerRouter::FollowMouse() {
    // The mouse has a Finger of its own, because its hover must outlast the entry in `fingers`,
    // which goes when the button is lifted.
    mouse.event = {Touch::kMouseId, input::MousePosition()};
    Object* object = HitTest(mouse.event.position);
    Hover(mouse, NearestPointerHandler(object));

    const auto scrolls = [](DragHandler& handler) { return handler.OnWheel(input::Wheel()); };
    while (input::Wheel() != 0.f && object && !AnyHandler<DragHandler>(*object, scrolls)) object = object->Parent();
}

void PointerRouter::Press(Finger& finger) {
    finger.hit = HitTest(finger.event.position);
    // Also true for an object that merely blocks the pointer and has no handler to press.
    finger.onUi = finger.hit != nullptr;
    finger.pressed = NearestPointerHandler(finger.hit);
    // Runs before the down call and also when the press hits no UI, so a press anywhere else ends
    // the typing.
    if (InputField* field = InputField::Focused(); field && &field->GetObject() != finger.pressed) field->Unfocus();
    Send(finger.pressed, &PointerHandler::OnPointerDown, finger.event);
}

void PointerRouter::Move(Finger& finger) {
    // An object that takes both the press and the drag, like a slider or a stick, follows from the first pixel.
    const bool ownDrag = finger.pressed && HasHandler<DragHandler>(*finger.pressed);
    const float moved = glm::distance(finger.event.position, finger.event.pressPosition);
    // Measured straight from the press, not along the path: on a screen 1080 high a drag starts
    // beyond about 13 pixels.
    if (!finger.dragDecided && (ownDrag || moved > kDragThreshold * Screen::Height())) BeginDrag(finger);
    Send(finger.dragged, &DragHandler::OnDrag, finger.event);
}

void PointerRouter::BeginDrag(Finger& finger) {
    // Set even if no handler wants the drag, so a gesture is offered just once.
    finger.dragDecided = true;
    const auto wants = [&](DragHandler& handler) { return handler.WantsDrag(finger.event); };
    Object* object = finger.hit;
    while (object && !AnyHandler<DragHandler>(*object, wants)) object = object->Parent();
    finger.dragged = object;
    if (object && object != finger.pressed) {
        // The pressed object loses the finger to, say, a list around it. It gets its up now, and
        // clearing `pressed` keeps Release from sending a click.
        Send(std::exchange(finger.pressed, nullptr), &PointerHandler::OnPointerUp, finger.event, Reach::All);
    }
    Send(finger.dragged, &DragHandler::OnBeginDrag, finger.event);
}

void PointerRouter::Release(Finger& finger) {
    finger.lifted = true;
    // Tested before the up call, whose handler may move or hide the object.
    const bool stillOnIt = NearestPointerHandler(HitTest(finger.event.position)) == finger.pressed;
    Send(finger.pressed, &PointerHandler::OnPointerUp, finger.event, Reach::All);
    if (stillOnIt) Send(finger.pressed, &PointerHandler::OnPointerClick, finger.event);
    Send(finger.dragged, &DragHandler::OnEndDrag, finger.event, Reach::All);
}

void PointerRouter::Hover(Finger& finger, Object* target) {
    if (target == finger.hovered) return;
    // The new target is stored before the exit call goes out, and the old object hears its exit
    // before the new one its enter.
    Send(std::exchange(finger.hovered, target), &PointerHandler::OnPointerExit, finger.event, Reach::All);
    Send(finger.hovered, &PointerHandler::OnPointerEnter, finger.event);
}
