#pragma once

#include <filesystem>
#include <string>

struct ApplicationOptions {
    /// Where the player's files live; empty for the usual place.
    std::filesystem::path dataFolder;

    /// No window and no sound device. Frames are drawn, off screen, only by `Draw`.
    bool headless = false;

    /// The link that the game was started with, if any.
    std::string launchLink;
};

/// One run of the engine: it owns the frame loop, and takes every object, task and `RunLocal` with it when it ends.
/// There is one at a time.
class Application {
public:
    static constexpr const char* kVersion = "1.0.0";
    static constexpr const char* kPackageId = "com.skv.skarvel";

    explicit Application(ApplicationOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Steps and draws frames until something asks to quit.
    void Run();

    /// Everything of one frame but the drawing.
    void Frame();
    void Draw();

    static bool IsHeadless();

    /// Ends `Run` after this frame.
    static void Quit();
    static bool IsQuitting();

    /// Quits, and asks whoever made the application to make another.
    static void Restart();
    static bool IsRestarting();

    /// Frames a second that `Run` does not exceed; 0 or less for no limit.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    /// Frames a second that `Run` draws, of those it runs; 0 or less to draw every one. For screens that change
    /// little, such as a notice or a spinner, while work goes on frame by frame behind them.
    static void SetDrawRate(int framesPerSecond);
    static int DrawRate();

    /// The window was minimised or restored, and lost or gained the keyboard.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
};
