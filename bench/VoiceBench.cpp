#include "VoiceBench.h"

#include <csignal>
#include <ctime>
#include <numbers>
#include <thread>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Allocations.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/StreamedAudioSource.h"
#include "engine/core/Clock.h"
#include "engine/scene/Scene.h"
#include "game/online/voice/JitterBuffer.h"
#include "game/online/voice/VoiceDetector.h"
#include "game/online/voice/VoiceRecorder.h"
#include "game/online/voice/VoiceSpeaker.h"
#include "server/rooms/RoomServer.h"
#include "support/AwaitNetwork.h"
#include "support/HeadlessEngine.h"
#include "support/RoomGuest.h"

namespace {

constexpr double kLead = 1;    ///< s of silence before the speech
constexpr double kSpeech = 3;  ///< s
constexpr double kTail = 2;    ///< s of silence after it
constexpr float kOnsetLevel = 0.02f;
constexpr int kRemoteStreams = 3;

/// Something like a voice: a buzz of harmonics whose loudness comes and goes four times a second.
std::vector<float> Speech(double leadSeconds, double seconds, double tailSeconds) {
    const auto rate = static_cast<double>(voice::kSampleRate);
    std::vector<float> samples(static_cast<std::size_t>((leadSeconds + seconds + tailSeconds) * rate));
    const auto first = static_cast<std::size_t>(leadSeconds * rate);
    const auto last = first + static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / rate;
        double buzz = 0;
        for (int harmonic = 1; harmonic <= 8; ++harmonic)
            buzz += std::sin(2 * std::numbers::pi * 150 * harmonic * t) / harmonic;
        samples[i] = static_cast<float>(0.15 * buzz * (0.6 + 0.4 * std::sin(2 * std::numbers::pi * 4 * t)));
    }
    return samples;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

using Steady = std::chrono::steady_clock;
constexpr std::string_view kListenerFlag = "--voice-listener";

double SteadySeconds() {
    return std::chrono::duration<double>(Steady::now().time_since_epoch()).count();
}

/// Steps an engine sixty times a second of real time, each frame as long as the time that really passed, so that its
/// clock, its network and its loopback keep pace with the other process.
class RealTimeFrames {
public:
    explicit RealTimeFrames(HeadlessEngine& engine) : engine(engine) {}

    void Step() {
        std::this_thread::sleep_until(next);
        const auto now = Steady::now();
        next = std::max(next + std::chrono::microseconds(16667), now - std::chrono::milliseconds(50));
        engine.frameTime = std::chrono::duration<double>(now - std::exchange(last, now)).count();
        engine.Step();
    }

    /// When the last frame began, in seconds of the steady clock; the game's clock stands for this moment.
    double LastFrameAt() const { return std::chrono::duration<double>(last.time_since_epoch()).count(); }

    /// Forgets the frames that set things up, so that the next one is a frame long.
    void Restart() { last = next = Steady::now(); }

    void RunFor(double seconds) {
        for (const auto end = Steady::now() + std::chrono::duration<double>(seconds); Steady::now() < end;) Step();
    }

private:
    HeadlessEngine& engine;
    Steady::time_point last = Steady::now();
    Steady::time_point next = last;
};

/// Joins the room's voice, says "ready", plays what it hears on a speaker into the loopback until its input closes,
/// then writes on the steady clock when the first loud sample came out ("onset") and what each voice packet weighed
/// ("packet"). One line each.
int RunVoiceListener(const std::string& address, rooms::Conditions network) {
    HeadlessEngine engine;
    RealTimeFrames frames(engine);
    RoomGuest listener{"listener", address};
    listener.Simulate(network);
    listener.Connect();
    AwaitNetwork(engine, [&] { return listener.IsReady(); });
    listener.JoinOrCreateRoom("Dunes");
    AwaitNetwork(engine, [&] { return listener.InRoom(); });
    listener.Voice().ConnectAndJoin();
    AwaitNetwork(engine, [&] { return listener.Voice().IsJoined(); });

    Object& playback = scene::NewObject("Speaker");
    auto& speaker = playback.Add<VoiceSpeaker>();
    speaker.source = playback.Add<StreamedAudioSource>();
    std::vector<std::pair<double, std::size_t>> packets;
    packets.reserve(4096);
    listener.Voice().onFrame = [&](rooms::Actor, std::uint16_t sequence, auto packet) {
        packets.emplace_back(SteadySeconds(), packet.size());
        speaker.Receive(sequence, packet);
    };
    double onsetAt = 0;
    audio::Loopback([&](std::span<const float> mixed) {
        for (const float sample : mixed) {
            if (onsetAt == 0 && std::abs(sample) > kOnsetLevel) onsetAt = SteadySeconds();
        }
    });

    frames.Restart();
    fmt::print("ready\n");
    std::fflush(stdout);
    for (pollfd input{.fd = STDIN_FILENO, .events = POLLIN}; poll(&input, 1, 0) == 0;) frames.Step();
    fmt::print("onset {}\n", onsetAt);
    for (const auto& [at, size] : packets) fmt::print("packet {} {}\n", at, size);
    return EXIT_SUCCESS;
}

/// The other player's game, in a process of its own.
class ListenerProcess {
public:
    ListenerProcess(std::uint16_t port, rooms::Conditions network) {
        int toChild[2];
        int fromChild[2];
        if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0 || (id = fork()) < 0)
            throw std::runtime_error("Cannot start the listener.");
        if (id == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            const std::string address = fmt::format("127.0.0.1:{}", port);
            const std::string roundTrip = fmt::format("{}", network.extraRoundTrip);
            const std::string loss = fmt::format("{}", network.loss);
            execl("/proc/self/exe", "skarvel-bench", kListenerFlag.data(), address.c_str(), roundTrip.c_str(),
                  loss.c_str(), nullptr);
            _exit(EXIT_FAILURE);
        }
        close(toChild[0]);
        close(fromChild[1]);
        input = toChild[1];
        output = fdopen(fromChild[0], "r");
        fcntl(fromChild[0], F_SETFL, O_NONBLOCK);
    }

    ~ListenerProcess() {
        if (input >= 0) close(input);
        if (output) std::fclose(output);
        kill(id, SIGKILL);
        waitpid(id, nullptr, 0);
    }

    bool IsReady() {
        char line[64];
        return std::fgets(line, sizeof line, output) && std::string_view(line).starts_with("ready");
    }

    /// True once the listener has gone without a word.
    bool HasEnded() const { return std::feof(output); }

    /// Ends the listening and reads what was heard.
    void Finish() {
        close(std::exchange(input, -1));
        fcntl(fileno(output), F_SETFL, 0);
        std::clearerr(output);
        char line[128];
        while (std::fgets(line, sizeof line, output)) {
            double at = 0;
            std::size_t size = 0;
            if (std::sscanf(line, "onset %lf", &at) == 1) onsetAt = at;
            if (std::sscanf(line, "packet %lf %zu", &at, &size) == 2) packets.emplace_back(at, size);
        }
    }

    double onsetAt = 0;
    std::vector<std::pair<double, std::size_t>> packets;

    double BytesBetween(double from, double to) const {
        double bytes = 0;
        for (const auto& [at, size] : packets) bytes += at >= from && at < to ? static_cast<double>(size) : 0;
        return bytes;
    }

private:
    pid_t id = 0;
    int input = -1;
    FILE* output = nullptr;
};

/// From the first loud sample at one game's microphone to the first loud sample that the other game, a process of its
/// own, plays, both on the machine's steady clock; and the voice's bytes that reach the other game while speaking and
/// while quiet.
void VoiceLatency(benchmark::State& state, rooms::Conditions network) {
    HeadlessEngine engine;
    RealTimeFrames frames(engine);
    rooms::RoomServer server{{.port = 0}};
    rooms::Client& own = rooms::Client::Get();
    own.address = fmt::format("127.0.0.1:{}", server.Port());
    own.gameVersion = "1";  // as every guest's
    own.Simulate(network);
    own.Connect();
    AwaitNetwork(engine, [&] { return own.IsReady(); });
    own.JoinOrCreateRoom("Dunes");
    AwaitNetwork(engine, [&] { return own.InRoom(); });
    own.Voice().ConnectAndJoin();
    AwaitNetwork(engine, [&] { return own.Voice().IsJoined(); });

    InjectedMicrophone* microphone = nullptr;
    Microphone::UseOpener([&] {
        auto opened = std::make_unique<InjectedMicrophone>(Speech(kLead, kSpeech, kTail));
        microphone = opened.get();
        return opened;
    });
    auto& recorder = scene::NewObject("Recorder").Add<VoiceRecorder>();
    recorder.recordingEnabled = recorder.transmitEnabled = true;
    frames.Restart();
    for (auto _ : state) {
        ListenerProcess listener(server.Port(), network);
        while (!listener.IsReady()) {
            if (listener.HasEnded()) return state.SkipWithError("The other game could not join the room's voice.");
            frames.Step();
        }
        frames.RunFor(0.5);
        recorder.RestartRecording();
        const double onsetOnGameClock = microphone->TimeOfSample(static_cast<std::size_t>(kLead * voice::kSampleRate));
        double spokenAt = 0;
        for (const auto end = Steady::now() + std::chrono::duration<double>(kLead + kSpeech + kTail);
             Steady::now() < end;) {
            frames.Step();
            // The moment of the onset on the steady clock, from the frame in which the microphone passed it.
            if (spokenAt == 0 && Clock::Realtime() >= onsetOnGameClock)
                spokenAt = frames.LastFrameAt() - (Clock::Realtime() - onsetOnGameClock);
        }
        listener.Finish();
        if (spokenAt == 0 || listener.onsetAt == 0) return state.SkipWithError("The other game heard nothing.");
        state.counters["latency_ms"] = (listener.onsetAt - spokenAt) * 1000;
        state.counters["kB_per_s"] = listener.BytesBetween(spokenAt, spokenAt + kSpeech + 0.5) / 1000 / kSpeech;
        state.counters["quiet_kB_per_s"] =
            listener.BytesBetween(spokenAt + kSpeech + kTail - 1, spokenAt + kSpeech + kTail) / 1000;
    }
}

/// The work of one speaker and three remote streams for a second of speech: capture is a copy, detection, encoding,
/// and for each stream its jitter buffer and decoding.
void VoicePath(benchmark::State& state) {
    const std::vector<float> speech = Speech(0, 10, 0);
    voice::Encoder encoder;
    VoiceDetector detector;
    std::array<JitterBuffer, kRemoteStreams> buffers;
    std::array<voice::Decoder, kRemoteStreams> decoders;
    std::array<float, voice::kFrameSamples> frame{};
    std::array<float, voice::kFrameSamples> decoded{};
    const auto frames = speech.size() / voice::kFrameSamples;

    double cpu = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        const double startedAt = ThreadCpuSeconds();
        const int64_t allocatedBefore = AllocationCount();
        for (std::size_t index = 0; index < frames; ++index) {
            std::copy_n(speech.begin() + static_cast<std::ptrdiff_t>(index * voice::kFrameSamples), frame.size(),
                        frame.begin());
            detector.Hear(frame);
            const std::span<const std::uint8_t> packet = encoder.Encode(frame);
            for (int stream = 0; stream < kRemoteStreams; ++stream) {
                buffers[stream].Push(static_cast<std::uint16_t>(index), packet);
                const JitterBuffer::Next next = buffers[stream].Pop();
                if (next.kind == JitterBuffer::Kind::Frame) decoders[stream].Decode(next.packet, decoded);
            }
            benchmark::DoNotOptimize(decoded);
        }
        allocations += AllocationCount() - allocatedBefore;
        cpu += ThreadCpuSeconds() - startedAt;
    }
    const double speechSeconds =
        static_cast<double>(frames) * voice::kFrameSeconds * static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_s"] = cpu * 1000 / speechSeconds;
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / (static_cast<double>(frames) * static_cast<double>(state.iterations()));
}

BENCHMARK_CAPTURE(VoiceLatency, Loopback, rooms::Conditions{})
    ->Name("Online/Voice")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(VoiceLatency, BadNetwork, rooms::Conditions{.extraRoundTrip = 0.1, .loss = 0.02})
    ->Name("Online/Voice/BadNetwork")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(VoicePath)->Name("Online/Voice/Path")->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

std::optional<int> RunVoiceListenerIfAsked(int argc, char** argv) {
    if (argc != 5 || argv[1] != kListenerFlag) return std::nullopt;
    return RunVoiceListener(argv[2], {.extraRoundTrip = std::stod(argv[3]), .loss = std::stod(argv[4])});
}
