#pragma once

#include <cstdint>

/// A key by its place on the keyboard, whatever the layout; or a controller's button.
enum class Key : uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, Keypad0,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Enter, Escape, Backspace, Tab, Space, Delete, Home, End, PageUp, PageDown, Left, Right, Up, Down, Minus, Plus,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    RightMouse, MiddleMouse,
    PadSouth, PadEast, PadWest, PadNorth, PadLeftShoulder, PadRightShoulder, PadStart,
    // clang-format on
    Count
};

enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
