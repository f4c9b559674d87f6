/*
 * Runs a private PulseAudio daemon with a null sink, and makes that sink's monitor the default
 * source, so that a tone played into the sink is what a capture hears. The constructor points the
 * environment of this process at the daemon, and the programs started later inherit it. A failed
 * start is kept as a text instead of thrown.
 */
#include "support/SoundServer.h"

#include <cmath>
#include <csignal>
#include <fstream>
#include <numbers>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Samples per second; the rate given to paplay below must be the same.
constexpr int kRate = 48000;
constexpr const char* kVariables[] = {"XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_SERVER", "ALSOFT_DRIVERS"};

/// Runs a program to its end and gives its exit code; -1 when it cannot be started. With `background` it returns at
/// once and gives the child there.
int Run(std::vector<std::string> arguments, pid_t* background = nullptr) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // The program is looked up in PATH and gets the environment as it is at this moment.
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    if (background) {
        *background = child;
        return 0;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

SoundServer::SoundServer() {
    const std::string socket = (folder.Path() / "pulse.sock").string();
    // These must be set before the first Run, since the daemon and its tools find the socket
    // folder through them.
    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), true);
    setenv("PULSE_RUNTIME_PATH", folder.Path().c_str(), true);
    setenv("PULSE_SERVER", ("unix:" + socket).c_str(), true);
    setenv("ALSOFT_DRIVERS", "pulse", true);
    const int started = Run({"pulseaudio", "-n", "--daemonize=yes", "--exit-idle-time=-1", "--disable-shm=yes", "-L",
                             "module-native-protocol-unix socket=" + socket + " auth-anonymous=1", "-L",
                             "module-null-sink sink_name=voice"});
    if (started != 0) {
        problem = "PulseAudio (packages pulseaudio and pulseaudio-utils) could not be started";
        return;
    }
    // The daemon may not answer at once, so this tries up to 50 times with 100 ms between, about 5
    // s of waiting.
    for (int tries = 0; tries < 50 && Run({"pactl", "set-default-source", "voice.monitor"}) != 0; ++tries)
        std::this_thread::sleep_for(100ms);
}

SoundServer::~SoundServer() {
    if (player > 0) kill(player, SIGKILL);
    if (player > 0) waitpid(player, nullptr, 0);
    // This has to come before the variables are unset, because pactl finds the daemon through
    // them.
    if (problem.empty()) Run({"pactl", "exit"});
    for (const char* variable : kVariables) unsetenv(variable);
}

void SoundServer::PlayTone(double hertz, double seconds, double amplitude) {
    const auto file = folder.Path() / "tone.raw";
    std::ofstream out(file, std::ios::binary);
    // Half a second gives 24000 samples, each a mono 32-bit float as the paplay options say.
    for (int i = 0; i < seconds * kRate; ++i) {
        const auto sample = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hertz * i / kRate));
        out.write(reinterpret_cast<const char*>(&sample), sizeof sample);
    }
    // Closing writes out the last samples before the player opens the file.
    out.close();
    Run({"paplay", "--raw", "--device=voice", "--format=float32le", "--rate=48000", "--channels=1", file.string()},
        &player);
}
