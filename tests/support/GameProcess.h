#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

#include "support/TempFolder.h"

/// The whole game in a process of its own, running in real time, for tests with several players. It is this program
/// started again, and takes its orders through a pipe. An order that cannot be carried out throws.
class GameProcess {
public:
    /// Launches the game and goes on to the garage, without waiting for that. Without a backend port the game runs a
    /// private backend of its own, so players on two processes meet in rooms but nowhere else.
    GameProcess(std::string playerName, uint16_t roomsPort, uint16_t backendPort = 0);
    GameProcess(const GameProcess&) = delete;

    /// Fails the test when the game logged an error, and prints its log after a failure.
    ~GameProcess();

    /// These end it as a crash and as a closed window do. `Launch` starts it again on the same data folder.
    void Kill();
    void Quit();
    void Launch();

    /// These wait until their target is in sight.
    GameProcess& Tap(std::string_view target);
    GameProcess& Type(std::string_view field, std::string_view text);
    GameProcess& AwaitSight(std::string_view target) { return Await("sees", "yes", target); }

    /// The questions are those of `kQuestions` in GameProcess.cpp.
    std::string Ask(std::string_view question, std::string_view argument = {}, std::string_view extra = {});
    GameProcess& Await(std::string_view question, std::string_view answer, std::string_view argument = {});
    void AwaitThat(std::string_view what, const std::function<bool()>& condition) const;

    /// For `main`: plays the game and gives an exit code when this program was started as a `GameProcess`.
    static std::optional<int> RunIfAsked(int argc, char** argv);

private:
    std::string playerName;
    uint16_t roomsPort;
    uint16_t backendPort;
    TempFolder folder;
    pid_t id = 0;
    FILE* channel = nullptr;
};
