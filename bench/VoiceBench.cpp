/*
 * Measures the game's voice chat in two ways, both fed with the same synthetic speech. One sends
 * it from a recorder through a room server on the loopback to a second client's speaker, with the
 * engine stepping frame by frame, and reports the delay and the bytes that arrive. The other
 * passes it straight through detector, encoder, jitter buffers and decoders, without engine or
 * network, and reports processor time and allocations.
 */
#include <ctime>
#include <numbers>
#include <thread>

#include <benchmark/benchmark.h>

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
// A sample must exceed this to count as heard. The generated speech passes it about 0.03 ms after
// its start: the eight harmonics climb together at 0.15 * 0.6 * 8 * 2 pi * 150, or about 679 per
// second.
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
        // The loudness factor swings between 0.2 and 1, so it never falls to silence within the
        // speech.
        samples[i] = static_cast<float>(0.15 * buzz * (0.6 + 0.4 * std::sin(2 * std::numbers::pi * 4 * t)));
    }
    return samples;
}

// Processor time of the calling thread alone: sleep and the work of other threads do not count.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The game's own client speaks through its recorder; another player's client plays it on a speaker into the
/// loopback. Both sides run at the game's pace, sixty frames a second, on the game's clock.
struct VoiceLine {
    HeadlessEngine engine;
    rooms::RoomServer server{{.port = 0}};
    // Must follow the server, whose port it reads: port 0 there lets the system pick a free one.
    RoomGuest listener{"listener", fmt::format("127.0.0.1:{}", server.Port())};
    std::size_t heardBytes = 0;
    double heardOnsetAt = 0;

    explicit VoiceLine(rooms::Conditions network) {
        engine.frameTime = 1.0 / 60;
        rooms::Client& own = rooms::Client::Get();
        own.address = fmt::format("127.0.0.1:{}", server.Port());
        own.gameVersion = listener.gameVersion;
        // The game's own client is in the room before the listener asks for it, so the second call
        // joins what the first one created. Each wait lets the request before it finish before the
        // next is made.
        for (rooms::Client* client : {&own, static_cast<rooms::Client*>(&listener)}) {
            client->Simulate(network);
            client->Connect();
            AwaitNetwork(engine, [&] { return client->IsReady(); });
            client->JoinOrCreateRoom("Dunes");
            AwaitNetwork(engine, [&] { return client->InRoom(); });
            client->Voice().ConnectAndJoin();
        }

        Object& playback = scene::NewObject("Speaker");
        auto& speaker = playback.Add<VoiceSpeaker>();
        speaker.source = playback.Add<StreamedAudioSource>();
        listener.Voice().onFrame = [this, &speaker](rooms::Actor, std::uint16_t sequence, auto packet) {
            heardBytes += packet.size();
            speaker.Receive(sequence, packet);
        };
        audio::Loopback([this](std::span<const float> mixed) {
            for (const float sample : mixed) {
                // Zero means that nothing was heard yet, so only the first loud sample sets the
                // time; the benchmark puts it back to zero for each run.
                if (heardOnsetAt == 0 && std::abs(sample) > kOnsetLevel) heardOnsetAt = Clock::Realtime();
            }
        });
    }

    void RunFor(double seconds) {
        for (double time = 0; time < seconds; time += engine.frameTime) {
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            engine.Step();
        }
    }
};

/// From the first loud sample at one microphone to the first loud sample that the other player hears, and the
/// voice's bytes that reach that player while speaking and while quiet.
void VoiceLatency(benchmark::State& state, rooms::Conditions network) {
    VoiceLine line(network);
    InjectedMicrophone* microphone = nullptr;
    Microphone::UseOpener([&] {
        auto opened = std::make_unique<InjectedMicrophone>(Speech(kLead, kSpeech, kTail));
        // Ownership goes to the caller; this pointer only serves to ask later when a sample was
        // taken.
        microphone = opened.get();
        return opened;
    });
    auto& recorder = scene::NewObject("Recorder").Add<VoiceRecorder>();
    recorder.recordingEnabled = recorder.transmitEnabled = true;
    for (auto _ : state) {
        recorder.RestartRecording();
        line.heardBytes = 0;
        line.heardOnsetAt = 0;
        // Runs for 4.5 s: the extra half second lets the last delayed packets still count as
        // speech.
        line.RunFor(kLead + kSpeech + 0.5);
        const std::size_t speaking = line.heardBytes;
        // One uncounted second keeps the tail of the speech out of the quiet figure. The second
        // after it is the quiet one, so its bytes need no division by a duration.
        line.RunFor(kTail - 1);
        const std::size_t afterwards = line.heardBytes;
        line.RunFor(1);
        const double spokenAt = microphone->TimeOfSample(static_cast<std::size_t>(kLead * voice::kSampleRate));
        state.counters["latency_ms"] = (line.heardOnsetAt - spokenAt) * 1000;
        // Divided by the 3 s of speech, not by the 4.5 s window: 12,000 bytes give 4 kB/s.
        state.counters["kB_per_s"] = static_cast<double>(speaking) / 1000 / kSpeech;
        state.counters["quiet_kB_per_s"] = static_cast<double>(line.heardBytes - afterwards) / 1000;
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
            // The verdict is not used here: each frame is encoded and passed on, so the cost is
            // that of unbroken speech.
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
    // Three iterations over 10 s of speech make 30 s, so 0.06 s of processor time would read as 2
    // ms per second.
    const double speechSeconds =
        static_cast<double>(frames) * voice::kFrameSeconds * static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_s"] = cpu * 1000 / speechSeconds;
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / (static_cast<double>(frames) * static_cast<double>(state.iterations()));
}

// One iteration already steps through 6.5 s of engine time: 4.5, 1 and 1.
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
