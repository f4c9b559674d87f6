/*
 * Plays a steady tone into a sound server that the test starts itself, records it through
 * Microphone and judges the recording by frequency and by loudness. The server has to run before
 * the tone is played and before the microphone is opened, so that OpenAL finds a device to capture
 * from.
 */
#include <cmath>
#include <numbers>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/Microphone.h"
#include "support/SoundServer.h"

namespace {

using namespace std::chrono_literals;

constexpr double kTone = 1900;  // Hz
constexpr int kRate = Microphone::kSampleRate;

/// The strength of one frequency, by Goertzel's algorithm.
double EnergyAt(const std::vector<float>& samples, double frequency) {
    // The loop is a resonator tuned to the frequency: samples at that pitch build up in the last
    // two values, others largely cancel. The result grows with the number of samples, so compare
    // only buffers of equal length.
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
    ASSERT_EQ(server.Problem(), "") << "the test's own sound server (pulseaudio, in the package list) must start";
    // The tone outlasts the wait: a loaded machine can slow the sound server's clock far below real time.
    server.PlayTone(kTone, 60);
    std::unique_ptr<Microphone> microphone = Microphone::Open();
    ASSERT_TRUE(microphone) << "OpenAL opened no capture device on the test's sound server";

    std::vector<float> heard;
    std::array<float, 4800> chunk{};
    const auto patience = std::chrono::steady_clock::now() + 30s;
    // Ends after just over a second of sound or after 30 s of real time; the size check below
    // tells the two apart.
    while (heard.size() <= static_cast<std::size_t>(kRate) && std::chrono::steady_clock::now() < patience) {
        std::this_thread::sleep_for(20ms);
        const std::size_t count = microphone->Read(chunk);
        heard.insert(heard.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
    }
    ASSERT_GT(heard.size(), static_cast<std::size_t>(kRate));
    // The newest half second leaves out any silence from before the tone arrived. The size check
    // above keeps the start iterator in range.
    const std::vector<float> last(heard.end() - kRate / 2, heard.end());
    // The comparison pitch is 1330 Hz. Half a second holds 950 whole cycles of the tone and 665 of
    // the other, so the tone leaks almost nothing into the second measurement.
    EXPECT_GT(EnergyAt(last, kTone), 100 * EnergyAt(last, kTone * 0.7));
    double sum = 0;
    for (const float sample : last) sum += sample * sample;
    // The ratio alone would also pass for a very faint tone, so the root mean square must reach a
    // tenth of full scale.
    EXPECT_GT(std::sqrt(sum / static_cast<double>(last.size())), 0.1);
}

}  // namespace
