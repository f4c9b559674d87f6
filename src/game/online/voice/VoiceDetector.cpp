/*
 * Turns the loudness of each frame into runs of loud or quiet frames, and lets speech start and
 * end only on long enough runs.
 */
#include "game/online/voice/VoiceDetector.h"

#include <cmath>

namespace {

float Level(voice::ConstFrame frame) {
    float sum = 0.f;
    for (const float sample : frame) sum += sample * sample;
    return std::sqrt(sum / static_cast<float>(frame.size()));
}

}  // namespace

VoiceDetector::Verdict VoiceDetector::Hear(voice::ConstFrame frame) {
    const bool loud = Level(frame) > threshold;
    loudFrames = loud ? loudFrames + 1 : 0;
    // A loud frame restarts the quiet count: 14 quiet, 1 loud and 14 quiet frames stay one spurt.
    quietFrames = loud ? 0 : quietFrames + 1;
    if (!speaking && loudFrames >= kLoudFramesToStart) {
        speaking = true;
        return Verdict::Began;
    }
    if (speaking && quietFrames >= kQuietFramesToEnd) speaking = false;
    return speaking ? Verdict::Speaking : Verdict::Quiet;
}
