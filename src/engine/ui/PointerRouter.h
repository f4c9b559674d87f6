#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "engine/ui/Pointer.h"

class Object;
struct Touch;

/// Turns touches into the pointer and drag calls of UI objects.
class PointerRouter {
public:
    /// The topmost UI object that stops the pointer at `pixel`.
    static Object* HitTest(Vec2 pixel);

    void Update();

    /// Whether a finger that is down, or was lifted in this frame, came down on the UI.
    bool PressedOnUi(int finger) const;

private:
    struct Finger {
        PointerEvent event;
        Ref<Object> hit;
        Ref<Object> pressed;
        Ref<Object> dragged;
        Ref<Object> hovered;
        bool onUi = false;
        bool dragDecided = false;
        bool lifted = false;
    };

    static void Press(Finger& finger);
    static void Move(Finger& finger);
    static void BeginDrag(Finger& finger);
    static void Release(Finger& finger);
    static void Hover(Finger& finger, Object* target);
    void Route(const Touch& touch);
    void FollowMouse();

    std::map<int, Finger> fingers;
    Finger mouse;
};
