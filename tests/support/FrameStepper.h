#pragma once

#include <functional>
#include <string_view>

class Application;

/// Steps an application on a virtual clock, as fast as the machine allows. Before each frame it waits, in real time,
/// for answers that are on their way from other threads.
class FrameStepper {
public:
    double frameTime = 0.02;  ///< s; by default one fixed step a frame

    /// Switch off to let virtual time run on while a server withholds its answer.
    bool waitForAnswers = true;
    /// Switch on to draw each frame, as the game does; tests only draw what they look at.
    bool drawEachFrame = false;

    FrameStepper();
    virtual ~FrameStepper();

    void Step(int frames = 1);
    void RunFor(double seconds);

    /// Steps until the condition holds. False when `limit` virtual seconds passed first.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double limit = 30);

    /// Like `RunUntil`, but a time-out ends the test with a message about `what` was awaited.
    void Await(const char* what, const std::function<bool()>& condition, double limit = 30);

    /// Draws the screen as it is now into build/screenshots/<name>.png.
    void Screenshot(std::string_view name);

    virtual Application& GetApplication() = 0;

protected:
    /// Runs before each frame that `Step` runs.
    virtual void BeforeFrame() {}
};
