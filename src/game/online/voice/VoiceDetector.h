#pragma once

#include "engine/audio/VoiceCodec.h"

/// Tells speech from silence, a frame at a time: a level over the threshold for two frames starts speech, 300 ms of
/// quiet ends it.
class VoiceDetector {
public:
    static constexpr int kLoudFramesToStart = 2;
    static constexpr int kQuietFramesToEnd = 15;

    float threshold = 0.02f;  ///< root mean square of a frame, full scale 1

    enum class Verdict { Quiet, Began, Speaking };

    /// `Began` for the frame that confirms speech: the one before it belongs to the word too.
    Verdict Hear(voice::ConstFrame frame);

    bool IsSpeaking() const { return speaking; }
    void Reset() {
        loudFrames = quietFrames = 0;
        speaking = false;
    }

private:
    int loudFrames = 0;
    int quietFrames = 0;
    bool speaking = false;
};
