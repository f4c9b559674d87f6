/*
 * Runs the engine from start to shutdown. The constructor sets up the platform, window and UI; Run
 * then pumps events, steps a Frame, draws if a draw is due and sleeps until the next frame.
 * Settings live in a RunLocal that the destructor resets, while the quit and restart flags are
 * plain globals that outlast the run. Quitting is only a flag, which Run checks between frames.
 */
#include "engine/Application.h"

#include <csignal>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/MainThread.h"
#include "engine/core/RunLocal.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Render.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"

namespace {

struct State {
    ApplicationOptions options;
    int targetFrameRate = 60;
    int drawRate = 0;
    std::chrono::steady_clock::time_point nextDraw;
    bool paused = false;
    bool focused = true;
};

RunLocal<State> state;
// Written from the signal handler through Quit, hence the type.
volatile std::sig_atomic_t quitting = false;
// Kept out of State so that it can still be read after the application has been destroyed. The
// next constructor clears it.
bool restarting = false;

// The next time is counted from now, not from the last due time, so a late draw is not followed by
// a burst. A rate of 10 leaves at least 100 ms between draws.
bool DrawIsDue() {
    if (state->paused) return false;
    if (state->drawRate <= 0) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now < state->nextDraw) return false;
    state->nextDraw = now + std::chrono::nanoseconds(std::nano::den / state->drawRate);
    return true;
}

void StartPlatform(const ApplicationOptions& options) {
    platform::OpenDataFolder(options.dataFolder.empty() ? platform::DefaultDataFolder() : options.dataFolder);
    platform::SetLaunchLink(options.launchLink);
    if (options.headless) platform::RedirectUrls([](const std::string& url) { Log::Info("[Platform] Open {}", url); });
}

}  // namespace

Application::Application(ApplicationOptions options) {
    quitting = false;
    restarting = false;
    // Must come before the options are moved into the state, and IsHeadless can be asked only
    // after that move.
    StartPlatform(options);
    state->options = std::move(options);
    if (!IsHeadless()) render::OpenWindow();
    Time::BeginFrame();
    ui::Start();
}

// The flag goes up first, so that IsQuitting is true for whatever runs during the teardown.
// Components hear of the quit while all objects still exist, and preferences are saved after that,
// with what they changed.
Application::~Application() {
    quitting = true;
    World::Get().ForEachActive([](Component& component) { component.OnApplicationQuit(); });
    World::Get().DestroyObjects(true);
    TaskFrame::DestroyAll();
    MainThread::Clear();
    World::Get().FreeDestroyed();
    Preferences::Save();
    RunLocalBase::ResetAll();
    // A second time, for anything queued since the first.
    MainThread::Clear();
}

void Application::Run() {
    for (int signal : {SIGTERM, SIGINT}) std::signal(signal, [](int) { Quit(); });
    auto nextFrame = std::chrono::steady_clock::now();
    while (!quitting) {
        platform::PumpEvents();
        Frame();
        if (DrawIsDue()) Draw();
        // Without a limit there is no sleep, and `nextFrame` falls behind; the max below catches
        // it up once a limit is set again.
        if (state->targetFrameRate <= 0) continue;
        nextFrame += std::chrono::nanoseconds(std::nano::den / state->targetFrameRate);
        // After a slow frame the schedule restarts from now. At 60 a second, a 40 ms frame would
        // otherwise leave a debt of 23 ms to be rushed through.
        nextFrame = std::max(nextFrame, std::chrono::steady_clock::now());
        std::this_thread::sleep_until(nextFrame);
    }
}

// The order matters: input and queued main thread work come before the simulation, and the layout
// follows the late updates so that the drawing shows their changes.
void Application::Frame() {
    World& world = World::Get();
    Time::BeginFrame();
    const bool built = scene::AdvanceLoading();
    if (built) render::ReleaseUnused();
    render::BeginFrame();
    input::feed::BeginFrame();
    // A scene built this frame is laid out before touches reach it, or they would miss its every button.
    if (built) ui::LayOut();
    ui::ProcessInput();
    MainThread::Drain();
    // May run no times or several times in one frame, so per-frame work does not belong inside.
    while (Time::NextFixedStep()) {
        physics::BeginStep();
        world.RunFixedUpdates();
        physics::Step();
        world.RunFixedStepRoutines();
    }
    physics::Interpolate();
    world.RunUpdates();
    world.RunJobs();
    tween::Update();
    world.RunLateUpdates();
    ui::LayOut();
    debug::UpdateGui();
    audio::Update();
    world.FreeDestroyed();
}

void Application::Draw() {
    render::DrawFrame();
}

bool Application::IsHeadless() {
    return state->options.headless;
}

// Called from a signal handler, so it must do no more than set the flag.
void Application::Quit() {
    quitting = true;
}

bool Application::IsQuitting() {
    return quitting;
}

void Application::Restart() {
    restarting = true;
    Quit();
}

bool Application::IsRestarting() {
    return restarting;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    state->targetFrameRate = framesPerSecond;
}

int Application::TargetFrameRate() {
    return state->targetFrameRate;
}

void Application::SetDrawRate(int framesPerSecond) {
    state->drawRate = framesPerSecond;
}

int Application::DrawRate() {
    return state->drawRate;
}

// Repeating the current value does nothing, so components hear only of changes. Preferences are
// saved after the callbacks, to include what those change.
void Application::SetPaused(bool paused) {
    if (std::exchange(state->paused, paused) == paused) return;
    World::Get().ForEachActive([paused](Component& component) { component.OnApplicationPause(paused); });
    if (paused) Preferences::Save();
}

void Application::SetFocused(bool focused) {
    if (std::exchange(state->focused, focused) == focused) return;
    World::Get().ForEachActive([focused](Component& component) { component.OnApplicationFocus(focused); });
}
