#pragma once

#include <memory>

/// Where frames go: it owns the OpenGL ES 3 context, which is current on the main thread while it lives.
class Window {
public:
    /// Each throws an error that a player can act on when there is no display or no OpenGL ES 3.
    static std::unique_ptr<Window> Open();
    /// A context with nothing to show it on.
    static std::unique_ptr<Window> OpenOffscreen();

    virtual ~Window() = default;

    /// Tells `Screen` the size that the player has given the window.
    virtual void ReportSize() {}
    virtual void Present() {}
    /// Whether the window has lost what it showed since the last call, so that the next frame must be drawn whole.
    virtual bool TakeLostPicture() { return false; }
};
