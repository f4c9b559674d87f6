#pragma once

#include <memory>
#include <vector>

/// Listens to the running application through the loopback device. Step frames, then ask what was heard.
class AudioRecorder {
public:
    enum class Ear { Left, Right };

    AudioRecorder();

    /// Forgets what was heard so far.
    void Clear() { stereo->clear(); }

    /// Forgets all but the last `seconds`.
    void KeepLast(double seconds);

    /// The largest sample; above 1 it would clip.
    float Peak() const;

    /// The root mean square.
    float Loudness() const { return (Loudness(Ear::Left) + Loudness(Ear::Right)) / 2; }
    float Loudness(Ear ear) const;

    /// The strongest frequency between the two, in hertz, over the last quarter of a second.
    float Pitch(float lowest = 40.f, float highest = 2000.f) const;

private:
    std::shared_ptr<std::vector<float>> stereo = std::make_shared<std::vector<float>>();
};
