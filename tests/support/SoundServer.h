#pragma once

#include <string>

#include <sys/types.h>

#include "support/TempFolder.h"

/// A sound server of the test's own, whose only input is what is played into its silent output. While it lives, this
/// process and the games that it starts capture from it through OpenAL.
class SoundServer {
public:
    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    /// Plays `seconds` of a sine of the given pitch and amplitude into the silent output, in the background.
    void PlayTone(double hertz, double seconds, double amplitude = 0.4);

    /// Why the server could not be started; empty when it runs.
    const std::string& Problem() const { return problem; }

private:
    TempFolder folder;
    std::string problem;
    pid_t player = 0;
};
