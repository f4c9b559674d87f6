/*
 * Opens the OpenGL ES 3 context that the game draws with, either in an SDL window or through EGL
 * with no surface at all. Both kinds of window keep their EGL display and context, from which
 * `EglSharedContext::Share` makes a second context for another thread. The desktop window also
 * listens for exposure events and keeps them as one flag until `TakeLostPicture` collects it.
 * Failures to open are thrown as errors with advice for the player.
 */
#include "engine/platform/Window.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <fmt/core.h>
#include <malloc.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace {

constexpr int kLeastWidth = 640;
constexpr int kLeastHeight = 360;

std::runtime_error NoGraphics(std::string_view detail) {
    return std::runtime_error(
        fmt::format("OpenGL ES 3.0 is not available ({}). Install or update the graphics driver.", detail));
}

/// A software driver allocates and frees megabytes each frame; handing them back to the system halves its speed.
void KeepFreedMemory() {
    // Up to 1 GiB of free memory may stay at the top of the heap before it is trimmed.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Blocks below 4 MiB come from the heap and are reused; larger ones may get a mapping of their
    // own, which is returned when freed. Setting a threshold also stops glibc from adjusting it by
    // itself.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
}

class EglSharedContext final : public SharedContext {
public:
    EglSharedContext(EGLDisplay display, EGLContext context) : display(display), context(context) {}
    ~EglSharedContext() override { eglDestroyContext(display, context); }

    bool MakeCurrent() override { return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context); }
    void Release() override { eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

    /// One that shares `context`'s objects, made as `context` was; none where EGL cannot.
    static std::unique_ptr<SharedContext> Share(EGLDisplay display, EGLContext context) {
        // A window whose context was not made through EGL has neither handle, and then there is
        // nothing to share.
        if (display == EGL_NO_DISPLAY || context == EGL_NO_CONTEXT) return nullptr;
        const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
        // `MakeCurrent` passes no surface, which a driver without this extension refuses.
        if (!extensions || std::string_view(extensions).find("EGL_KHR_surfaceless_context") == std::string_view::npos)
            return nullptr;
        EGLint id = 0;
        // This stays when the context reports config id 0, as one made without a config does. The
        // new context must be compatible with the one it shares with, so it takes the same config
        // or, likewise, none.
        EGLConfig config = EGL_NO_CONFIG_KHR;
        EGLint found = 0;
        if (eglQueryContext(display, context, EGL_CONFIG_ID, &id) && id != 0) {
            // When an id is given, EGL ignores all other criteria, so exactly one config can
            // match.
            const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
            if (!eglChooseConfig(display, wanted, &config, 1, &found) || found != 1) return nullptr;
        }
        constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        const EGLContext shared = eglCreateContext(display, config, context, kVersion);
        if (shared == EGL_NO_CONTEXT) return nullptr;
        return std::make_unique<EglSharedContext>(display, shared);
    }

private:
    EGLDisplay display;
    EGLContext context;
};

class DesktopWindow final : public Window {
public:
    ~DesktopWindow() override {
        // The watch goes first, as it holds a pointer to this object and destroying the window can
        // send more events. The context then goes before its window, and both before the video
        // subsystem.
        SDL_DelEventWatch(WatchExposure, this);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Open() {
        ConnectToDisplay();
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before either.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);
        // SDL would ask for a depth buffer by default; with 0 the window's own surface does not
        // need one.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window =
            SDL_CreateWindow("Skarvel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::Width(),
                             Screen::Height(), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window) context = SDL_GL_CreateContext(window);
        // One test covers both steps: without a window no context is tried, and SDL's error text
        // tells which of them failed.
        if (!context) throw NoGraphics(SDL_GetError());
        // Creating the context also made it current on this thread, so EGL can be asked for it
        // here. These handles are only borrowed, and SDL destroys the context.
        display = eglGetCurrentDisplay();
        eglContext = eglGetCurrentContext();
        SDL_AddEventWatch(WatchExposure, this);
        SDL_SetWindowMinimumSize(window, kLeastWidth, kLeastHeight);
        // The application paces the frames itself.
        SDL_GL_SetSwapInterval(0);
        // The window may not have got the size that was asked for, so the real one is reported at
        // once.
        ReportSize();
        float dpi = 0.f;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0) input::SetDpi(dpi);
    }

    void ReportSize() override {
        Vec2i size;
        // This size is in pixels, which on a high-density display can be more than the window's
        // size in screen units.
        SDL_GL_GetDrawableSize(window, &size.x, &size.y);
        Screen::SetSize(size.x, size.y);
    }

    void Present() override { SDL_GL_SwapWindow(window); }
    // Reading and clearing are one step, so an exposure that arrives in between is not lost. The
    // flag starts out true, which makes the first frame a whole one.
    bool TakeLostPicture() override { return lostPicture.exchange(false); }
    std::unique_ptr<SharedContext> ShareContext() const override {
        return EglSharedContext::Share(display, eglContext);
    }

private:
    /// A window that was covered, or shown again, may have lost what it showed.
    static int WatchExposure(void* self, SDL_Event* event) {
        // SDL calls a watch as the event is added, on whichever thread adds it, hence the atomic
        // flag.
        if (event->type == SDL_WINDOWEVENT &&
            (event->window.event == SDL_WINDOWEVENT_EXPOSED || event->window.event == SDL_WINDOWEVENT_SHOWN)) {
            static_cast<DesktopWindow*>(self)->lostPicture = true;
        }
        return 0;
    }

    static void ConnectToDisplay() {
        // Otherwise SDL would catch SIGINT and SIGTERM and turn them into quit events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Through EGL, as on a phone, so that another thread can have a context of its own that shares the window's.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        // Left to itself, SDL falls back on a driver that shows nothing, which is only right when asked for.
        const bool driverChosen = std::getenv("SDL_VIDEODRIVER");
        const bool hasDesktop = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        const bool connected = (driverChosen || hasDesktop) && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // The driver's name is only asked for once SDL has started. If `DISPLAY` names a server
        // that does not answer and SDL settles for "offscreen", this throws; with
        // `SDL_VIDEODRIVER=offscreen` the same driver is accepted.
        if (!connected || (!driverChosen && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen")) {
            throw std::runtime_error(
                "There is no display. Start it from a desktop, or set DISPLAY or WAYLAND_DISPLAY.");
        }
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    /// The same context as EGL has it; none where the windowing library made it some other way.
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext eglContext = EGL_NO_CONTEXT;
    std::atomic<bool> lostPicture = true;
};

class OffscreenWindow final : public Window {
public:
    OffscreenWindow() {
        constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        // No config is needed, as this context never gets a surface; drawing has to go into
        // framebuffer objects.
        context = eglCreateContext(Display(), EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kVersion);
        if (!context || !eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
            throw NoGraphics(fmt::format("EGL error {:#x}", eglGetError()));
        }
    }

    ~OffscreenWindow() override {
        // EGL puts off destroying a context while it is current, so it is released first.
        eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(Display(), context);
    }

    std::unique_ptr<SharedContext> ShareContext() const override { return EglSharedContext::Share(Display(), context); }

private:
    /// Stays open for the life of the process: loading the driver again for each run would be slow.
    static EGLDisplay Display() {
        // EGL returns the same display for the same arguments, and initialising it again has no
        // further effect, so this can be called for each use.
        EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        eglInitialize(display, nullptr, nullptr);
        return display;
    }

    EGLContext context = nullptr;
};

}  // namespace

std::unique_ptr<Window> Window::Open() {
    KeepFreedMemory();
    auto window = std::make_unique<DesktopWindow>();
    // The object exists before it opens, so when this throws, its destructor still cleans up what
    // was made so far.
    window->Open();
    return window;
}

std::unique_ptr<Window> Window::OpenOffscreen() {
    KeepFreedMemory();
    return std::make_unique<OffscreenWindow>();
}
