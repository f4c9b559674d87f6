#pragma once

#include <memory>

/// A second OpenGL ES 3 context that shares the window's programs, textures and buffers, for work on a thread of its
/// own. It must not be current anywhere when it is destroyed, and it goes before the window.
class SharedContext {
public:
    virtual ~SharedContext() = default;

    /// On the calling thread, with no surface of its own to draw into: only into framebuffers that it makes.
    virtual bool MakeCurrent() = 0;
    /// Leaves the calling thread with no context.
    virtual void Release() = 0;
};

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
    /// None where the driver cannot share the window's context, or cannot make one current without a surface.
    virtual std::unique_ptr<SharedContext> ShareContext() const { return nullptr; }
};
