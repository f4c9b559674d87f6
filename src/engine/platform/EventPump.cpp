/*
 * Drains SDL's event queue and translates each event into the game's own terms. PumpEvents polls
 * until the queue is empty, and Handle picks a handler by event type; types it does not list are
 * dropped. The handlers convert key codes, positions and axis ranges, then call the input feed,
 * Application or the link event. Positions leave here in drawable pixels with y up. The left mouse
 * button and touch screens share the same finger calls, the mouse under Touch::kMouseId.
 */
#include "engine/platform/EventPump.h"

#include <SDL.h>

#include "engine/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Desktop.h"

namespace platform {
namespace {

namespace feed = input::feed;

// Works only while the Key values run in the same order as the SDL codes they stand for, so
// reordering Key breaks the ranges below.
Key KeyAfter(Key first, int offset) {
    return static_cast<Key>(static_cast<int>(first) + offset);
}

// Scancodes name places on the keyboard, not letters, so the result does not depend on the
// player's layout. Keys without a counterpart give nothing.
std::optional<Key> KeyOf(SDL_Scancode code) {
    // SDL numbers A to Z, then 1 to 9, then 0 without a gap, and Key has to do the same. The 3
    // key, for example, lies 28 after A: 26 letters, then 1 and 2.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_0) return KeyAfter(Key::A, code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return KeyAfter(Key::F1, code - SDL_SCANCODE_F1);
    // The keypad also puts 0 after 9, so Keypad1 must be followed by 2 to 9 and then 0.
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_0) return KeyAfter(Key::Keypad1, code - SDL_SCANCODE_KP_1);
    switch (code) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_KP_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_KP_PLUS: return Key::Plus;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return std::nullopt;
    }
}

std::optional<Key> KeyOfPadButton(int button) {
    // SDL numbers A, B, X and Y from 0 to 3, so the four Key values from PadSouth on must follow
    // that order.
    if (button <= SDL_CONTROLLER_BUTTON_Y) return KeyAfter(Key::PadSouth, button - SDL_CONTROLLER_BUTTON_A);
    if (button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) return Key::PadLeftShoulder;
    if (button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) return Key::PadRightShoulder;
    if (button == SDL_CONTROLLER_BUTTON_START) return Key::PadStart;
    return std::nullopt;
}

// Keys that the game does not know arrive as nothing and are dropped here, which spares the
// callers the check.
void FeedKey(std::optional<Key> key, bool down) {
    if (key) (down ? feed::KeyDown : feed::KeyUp)(*key);
}

/// F11 switches between the window and the whole screen, as in most desktop programs.
void ToggleFullScreen(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return;
    // The desktop variant of full screen contains the SDL_WINDOW_FULLSCREEN bit, so this test
    // recognises the mode set below. `full` holds the state before the switch.
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning("[Window] Cannot switch to full screen: {}", SDL_GetError());
    } else {
        Log::Info("[Window] {}", full ? "Back in a window" : "Full screen");
    }
}

void HandleKey(const SDL_KeyboardEvent& key) {
    const bool down = key.type == SDL_KEYDOWN;
    // Repeats are skipped, or holding F11 would flip the window back and forth. They still reach
    // the feed below as further key-downs.
    if (down && !key.repeat && key.keysym.scancode == SDL_SCANCODE_F11) ToggleFullScreen(key.windowID);
    FeedKey(KeyOf(key.keysym.scancode), down);
}

/// From a fraction of the window, y down, to its pixels, y up.
Vec2 ToPixels(Uint32 windowId, Vec2 fraction) {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(SDL_GetWindowFromID(windowId), &size.x, &size.y);
    return Vec2(fraction.x, 1 - fraction.y) * Vec2(size);
}

// Mouse positions come in window units, so they are first turned into a fraction. In a window of
// 800 by 600, (200, 150) becomes (0.25, 0.25), whatever the pixel density.
Vec2 MouseToPixels(Uint32 windowId, int x, int y) {
    glm::ivec2 size(1);
    SDL_GetWindowSize(SDL_GetWindowFromID(windowId), &size.x, &size.y);
    return ToPixels(windowId, Vec2(x, y) / Vec2(size));
}

void HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
    // SDL also makes mouse events out of touches. HandleFinger already deals with the touch
    // itself, so passing these on would count it twice.
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    const Vec2 position = MouseToPixels(motion.windowID, motion.x, motion.y);
    feed::MouseMove(position);
    // Sent whether or not a button is down, so the feed also gets moves of a finger that was never
    // put down.
    feed::FingerMove(Touch::kMouseId, position);
}

void HandleMouseButton(const SDL_MouseButtonEvent& click) {
    if (click.which == SDL_TOUCH_MOUSEID) return;
    const bool down = click.state == SDL_PRESSED;
    // The right button is reported twice, as a key and as a button with its position. It never
    // becomes a finger; only the left one does.
    if (click.button == SDL_BUTTON_RIGHT) {
        FeedKey(Key::RightMouse, down);
        feed::RightButton(down, MouseToPixels(click.windowID, click.x, click.y));
    }
    if (click.button == SDL_BUTTON_MIDDLE) FeedKey(Key::MiddleMouse, down);
    if (click.button != SDL_BUTTON_LEFT) return;
    if (down) return feed::FingerDown(Touch::kMouseId, MouseToPixels(click.windowID, click.x, click.y));
    feed::FingerUp(Touch::kMouseId);
}

void HandleFinger(const SDL_TouchFingerEvent& finger) {
    // Only touch screens count as fingers. A touchpad reports fingers as well, but its movement
    // already arrives as mouse motion.
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    // SDL's finger ids have 64 bits. Keeping the lowest 31 makes them fit an int and never
    // negative: 4294967301, which is 2^32 + 5, becomes 5.
    const int id = static_cast<int>(finger.fingerId & SDL_MAX_SINT32);
    if (finger.type == SDL_FINGERUP) return feed::FingerUp(id);
    const Vec2 position = ToPixels(finger.windowID, {finger.x, finger.y});
    (finger.type == SDL_FINGERDOWN ? feed::FingerDown : feed::FingerMove)(id, position);
}

void HandlePadAxis(const SDL_ControllerAxisEvent& motion) {
    // PadAxis has to list the axes in SDL's order, since the number is cast directly. Axes beyond
    // its Count are ignored.
    if (motion.axis >= static_cast<int>(PadAxis::Count)) return;
    const auto axis = static_cast<PadAxis>(motion.axis);
    // The raw range is lopsided, -32768 to 32767. Dividing by 32767 takes the lowest value
    // slightly below -1, which the max brings back to -1.
    const float value = std::max(static_cast<float>(motion.value) / SDL_JOYSTICK_AXIS_MAX, -1.f);
    // SDL counts a stick pushed down as positive. The sign is turned so that up is positive, as
    // with positions.
    feed::PadMove(axis, axis == PadAxis::LeftY || axis == PadAxis::RightY ? -value : value);
}

void HandleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return Application::SetPaused(true);
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return Application::SetPaused(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Application::SetFocused(true);
        // Keys released while another window has the focus are not reported here, so without
        // ReleaseAll they would stay down. It runs before the application hears of the loss.
        case SDL_WINDOWEVENT_FOCUS_LOST: feed::ReleaseAll(); return Application::SetFocused(false);
    }
}

void HandleDrop(const SDL_DropEvent& drop) {
    // SDL leaves the text to the receiver, so it is copied and then freed before any listener
    // runs. A dropped file arrives as its path, so listeners must check what they get.
    const std::string link = drop.file;
    SDL_free(drop.file);
    OnLinkActivated().Raise(link);
}

void Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Application::Quit();
        case SDL_WINDOWEVENT: return HandleWindow(event.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return HandleKey(event.key);
        // Typed text comes apart from the key events, because it follows the player's layout and
        // input method while scancodes do not.
        case SDL_TEXTINPUT: return feed::Text(event.text.text);
        case SDL_MOUSEMOTION: return HandleMouseMotion(event.motion);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return HandleMouseButton(event.button);
        case SDL_MOUSEWHEEL: return feed::Wheel(event.wheel.preciseY);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return HandleFinger(event.tfinger);
        // SDL sends button and axis events only for controllers that have been opened. In this
        // event `which` is a device index, as the call expects.
        case SDL_CONTROLLERDEVICEADDED: return static_cast<void>(SDL_GameControllerOpen(event.cdevice.which));
        // A pad that is pulled out may never report its buttons as released. This lets go of
        // everything, keyboard and mouse included.
        case SDL_CONTROLLERDEVICEREMOVED: return feed::ReleaseAll();
        case SDL_CONTROLLERAXISMOTION: return HandlePadAxis(event.caxis);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: return FeedKey(KeyOfPadButton(event.cbutton.button), event.cbutton.state);
        case SDL_DROPFILE:
        case SDL_DROPTEXT: return HandleDrop(event.drop);
    }
}

}  // namespace

void PumpEvents() {
    // Without controller support the keyboard and the mouse still work, so a failure is not worth a message.
    [[maybe_unused]] static const int controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

// Gives one entry for each joystick SDL knows, with an empty text for a nameless one, so positions
// match SDL's indexes. On an error SDL_NumJoysticks is negative and the list stays empty.
std::vector<std::string> ControllerNames() {
    std::vector<std::string> names;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        const char* name = SDL_JoystickNameForIndex(index);
        names.emplace_back(name ? name : "");
    }
    return names;
}

}  // namespace platform
