#include <cmath>
#include <fstream>
#include <numbers>
#include <thread>

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/audio/Microphone.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr double kTone = 1900;  // Hz
constexpr int kRate = Microphone::kSampleRate;

/// Runs a program to its end and gives its exit code; -1 when it cannot be started.
int Run(std::vector<std::string> arguments, pid_t* background = nullptr) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    if (background) {
        *background = child;
        return 0;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A sound server of the test's own, whose only input is what is played into its silent output.
class SoundServer {
public:
    SoundServer() {
        const std::string socket = (folder.Path() / "pulse.sock").string();
        setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), true);
        setenv("PULSE_RUNTIME_PATH", folder.Path().c_str(), true);
        setenv("PULSE_SERVER", ("unix:" + socket).c_str(), true);
        setenv("ALSOFT_DRIVERS", "pulse", true);
        const int started = Run({"pulseaudio", "-n", "--daemonize=yes", "--exit-idle-time=-1", "--disable-shm=yes",
                                 "-L", "module-native-protocol-unix socket=" + socket + " auth-anonymous=1", "-L",
                                 "module-null-sink sink_name=voice"});
        if (started != 0) {
            problem = "PulseAudio (packages pulseaudio and pulseaudio-utils) could not be started";
            return;
        }
        for (int tries = 0; tries < 50 && Run({"pactl", "set-default-source", "voice.monitor"}) != 0; ++tries)
            std::this_thread::sleep_for(100ms);
    }

    ~SoundServer() {
        if (player > 0) kill(player, SIGKILL);
        if (player > 0) waitpid(player, nullptr, 0);
        if (problem.empty()) Run({"pactl", "exit"});
    }

    /// Plays `seconds` of the tone into the silent output, in the background.
    void PlayTone(double seconds) {
        const auto file = folder.Path() / "tone.raw";
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < seconds * kRate; ++i) {
            const auto sample = static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * kTone * i / kRate));
            out.write(reinterpret_cast<const char*>(&sample), sizeof sample);
        }
        out.close();
        Run({"paplay", "--raw", "--device=voice", "--format=float32le", "--rate=48000", "--channels=1", file.string()},
            &player);
    }

    TempFolder folder;
    std::string problem;
    pid_t player = 0;
};

/// The strength of one frequency, by Goertzel's algorithm.
double EnergyAt(const std::vector<float>& samples, double frequency) {
    const double feedback = 2 * std::cos(2 * std::numbers::pi * frequency / kRate);
    double last = 0;
    double beforeLast = 0;
    for (const float sample : samples) {
        const double next = sample + feedback * last - beforeLast;
        beforeLast = last;
        last = next;
    }
    return last * last + beforeLast * beforeLast - feedback * last * beforeLast;
}

TEST(Capture, ATonePlayedIntoTheSoundServerIsWhatTheMicrophoneHears) {
    SoundServer server;
    if (!server.problem.empty()) GTEST_SKIP() << server.problem << ".";
    // The tone outlasts the wait: a loaded machine can slow the sound server's clock far below real time.
    server.PlayTone(60);
    std::unique_ptr<Microphone> microphone = Microphone::Open();
    if (!microphone) GTEST_SKIP() << "OpenAL opened no capture device on the test's sound server.";

    std::vector<float> heard;
    std::array<float, 4800> chunk{};
    const auto patience = std::chrono::steady_clock::now() + 30s;
    while (heard.size() <= static_cast<std::size_t>(kRate) && std::chrono::steady_clock::now() < patience) {
        std::this_thread::sleep_for(20ms);
        const std::size_t count = microphone->Read(chunk);
        heard.insert(heard.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
    }
    ASSERT_GT(heard.size(), static_cast<std::size_t>(kRate));
    const std::vector<float> last(heard.end() - kRate / 2, heard.end());
    EXPECT_GT(EnergyAt(last, kTone), 100 * EnergyAt(last, kTone * 0.7));
    double sum = 0;
    for (const float sample : last) sum += sample * sample;
    EXPECT_GT(std::sqrt(sum / static_cast<double>(last.size())), 0.1);
}

}  // namespace
