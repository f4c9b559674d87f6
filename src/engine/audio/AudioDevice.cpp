/*
 * Plays clips and streams through OpenAL, on speakers or into a receiver. Start puts a clip's
 * shared buffer on a new voice, while a stream voice is fed by Queue with buffers that are
 * recycled once played. A voice given back by FadeOut or LetFinish lingers in `endings` until
 * Update deletes it, and only StopStream deletes one at once. Output owns every OpenAL object, so
 * they all go with the AudioDevice.
 */
#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <deque>
#include <map>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace {

// Used twice: as the limit that Start and StartStream check, and as the number of mono sources
// asked of the context.
constexpr int kVoices = 96;
constexpr int kChannels = 2;
constexpr float kFadeTime = 0.08f;   // s
// LetFinish deletes the voice after this time, so only sounds with less than this left play to
// their end.
constexpr float kFinishTime = 0.5f;  // s

}  // namespace

struct AudioDevice::Output {
    struct Ending {
        ALuint voice;
        float timeLeft;
    };

    /// Takes over `opened`. Null when it is null or cannot be mixed to.
    static std::unique_ptr<Output> On(ALCdevice* opened, std::vector<ALCint> attributes) {
        // Owns the device from here on, so the early return below closes it through the
        // destructor.
        auto output = std::make_unique<Output>();
        output->device = opened;
        // The closing 0 ends the list, so the caller's attributes must come without one.
        attributes.insert(attributes.end(), {ALC_MONO_SOURCES, kVoices, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0});
        if (opened) output->context = alcCreateContext(opened, attributes.data());
        if (!output->context) return nullptr;
        alcMakeContextCurrent(output->context);
        // Distance plays no part in loudness: the gain comes from the Setting, and the position
        // only gives a direction.
        alDistanceModel(AL_NONE);
        return output;
    }

    // The order is fixed by OpenAL. A buffer cannot be deleted while a source holds it, so streams
    // are stopped and emptied first and voices go before the clip buffers. The context must be
    // released before it is destroyed, and the device closes last.
    ~Output() {
        if (context) {
            for (auto& [voice, stream] : streams) {
                alSourceStop(voice);
                alSourcei(voice, AL_BUFFER, 0);
                for (const auto& [buffer, size] : stream.queued) alDeleteBuffers(1, &buffer);
                for (const ALuint buffer : stream.spare) alDeleteBuffers(1, &buffer);
            }
            for (ALuint voice : voices) alDeleteSources(1, &voice);
            for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // The key shares ownership of the clip, so a clip stays alive at least as long as its buffer.
    std::map<AudioClipPtr, ALuint> buffers;
    // Every source that exists, streams and fading voices included. All count towards kVoices.
    std::vector<ALuint> voices;
    std::vector<Ending> endings;

    Receiver receiver;
    std::vector<float> mixed;
    // Carries the fraction of a sample from one update to the next.
    double samplesDue = 0;

    struct Stream {
        int rate = 0;
        std::deque<std::pair<ALuint, std::size_t>> queued;  ///< buffers and their sizes, oldest first
        std::vector<ALuint> spare;
    };
    std::map<ALuint, Stream> streams;

    /// Takes back the buffers that have been played.
    void Reclaim(ALuint voice, Stream& stream) {
        ALint processed = 0;
        alGetSourcei(voice, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && !stream.queued.empty(); --processed) {
            ALuint buffer = stream.queued.front().first;
            alSourceUnqueueBuffers(voice, 1, &buffer);
            stream.queued.pop_front();
            stream.spare.push_back(buffer);
        }
    }
};

std::unique_ptr<AudioDevice> AudioDevice::OpenSpeakers() {
    auto output = Output::On(alcOpenDevice(nullptr), {});
    if (!output) {
        Log::Info("[Audio] No sound device was found. The game runs silent.");
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(output)));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(Receiver receiver) {
    auto output =
        Output::On(alcLoopbackOpenDeviceSOFT(nullptr), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                                        ALC_FLOAT_SOFT, ALC_FREQUENCY, audio::kOutputRate});
    if (!output) {
        Log::Error("[Audio] The loopback device could not be opened.");
        return nullptr;
    }
    output->receiver = std::move(receiver);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(output)));
}

AudioDevice::AudioDevice(std::unique_ptr<Output> output) : output(std::move(output)) {}

AudioDevice::~AudioDevice() = default;

// 0 can mean failure because OpenAL never gives that name to a source.
unsigned AudioDevice::Start(const AudioClipPtr& clip, float time, const Setting& setting) {
    if (output->voices.size() >= kVoices) return 0;
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (!voice) return 0;
    output->voices.push_back(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(voice, AL_SEC_OFFSET, time);
    Adjust(voice, setting);
    alSourcePlay(voice);
    return voice;
}

// Sources are relative to the listener, so the direction serves as the position. Only z changes
// sign: (0, 0, 1) becomes (0, 0, -1), which is straight ahead for OpenAL's default listener.
void AudioDevice::Adjust(unsigned voice, const Setting& setting) {
    alSourcef(voice, AL_GAIN, setting.gain);
    alSourcef(voice, AL_PITCH, setting.pitch);
    alSourcei(voice, AL_LOOPING, setting.loop);
    // OpenAL is right-handed.
    alSource3f(voice, AL_POSITION, setting.direction.x, setting.direction.y, -setting.direction.z);
}

// The voice is muted now and deleted 0.08 s later, about five updates at 60 a second. Until then
// it still takes up a place, but the caller must not use it again.
void AudioDevice::FadeOut(unsigned voice) {
    alSourcef(voice, AL_GAIN, 0.f);
    output->endings.push_back({voice, kFadeTime});
}

void AudioDevice::LetFinish(unsigned voice) {
    output->endings.push_back({voice, kFinishTime});
}

// The voice is silent until Queue gives it samples and starts it. The default Setting also turns
// looping off; a looping source would never report its buffers as played.
unsigned AudioDevice::StartStream(int rate) {
    if (output->voices.size() >= kVoices) return 0;
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (!voice) return 0;
    output->voices.push_back(voice);
    output->streams[voice].rate = rate;
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    Adjust(voice, {});
    return voice;
}

void AudioDevice::Queue(unsigned voice, std::span<const float> samples) {
    const auto found = output->streams.find(voice);
    if (found == output->streams.end() || samples.empty()) return;
    Output::Stream& stream = found->second;
    // Needed for more than reuse: a voice that ran dry starts again from the head of its queue, so
    // played buffers left there would be heard twice.
    output->Reclaim(voice, stream);
    ALuint buffer = 0;
    if (stream.spare.empty()) {
        alGenBuffers(1, &buffer);
    } else {
        buffer = stream.spare.back();
        stream.spare.pop_back();
    }
    if (!buffer) return;
    alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                 stream.rate);
    alSourceQueueBuffers(voice, 1, &buffer);
    stream.queued.emplace_back(buffer, samples.size());
    ALint state = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(voice);
}

// OpenAL counts the offset from the head of the queue, so played buffers are taken off first. With
// two buffers of 1000 queued and an offset of 300, 1700 remain. The min keeps the unsigned result
// from wrapping below zero.
std::size_t AudioDevice::Unplayed(unsigned voice) {
    const auto found = output->streams.find(voice);
    if (found == output->streams.end()) return 0;
    output->Reclaim(voice, found->second);
    std::size_t total = 0;
    for (const auto& [buffer, size] : found->second.queued) total += size;
    ALint offset = 0;
    alGetSourcei(voice, AL_SAMPLE_OFFSET, &offset);
    return total - std::min(total, static_cast<std::size_t>(std::max(offset, 0)));
}

// Cuts the sound off at once, without a fade. Clearing the source's buffer empties its queue, and
// only then can the buffers be deleted.
void AudioDevice::StopStream(unsigned voice) {
    const auto found = output->streams.find(voice);
    if (found == output->streams.end()) return;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    for (const auto& [buffer, size] : found->second.queued) alDeleteBuffers(1, &buffer);
    for (const ALuint buffer : found->second.spare) alDeleteBuffers(1, &buffer);
    output->streams.erase(found);
    alDeleteSources(1, &voice);
    std::erase(output->voices, voice);
}

void AudioDevice::Update(float dt) {
    if (output->receiver) {
        output->samplesDue += static_cast<double>(dt) * audio::kOutputRate;
        // A `dt` of 0.0101 s is due 445.41 samples: 445 are rendered and 0.41 is carried over. The
        // count is per channel, so `mixed` holds twice as many floats. The receiver is called even
        // when none are due.
        const int count = static_cast<int>(output->samplesDue);
        output->samplesDue -= count;
        output->mixed.resize(count * kChannels);
        if (count > 0) alcRenderSamplesSOFT(output->device, output->mixed.data(), count);
        output->receiver(output->mixed);
    }
    FreeUnused(dt);
}

unsigned AudioDevice::BufferOf(const AudioClipPtr& clip) {
    // A new entry starts at 0, meaning not uploaded. The first use also runs the clip's generator,
    // so that is when its cost falls.
    ALuint& buffer = output->buffers[clip];
    if (!buffer) {
        const std::span<const float> samples = clip->Samples();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                     AudioClip::kSampleRate);
    }
    return buffer;
}

void AudioDevice::FreeUnused(float dt) {
    std::erase_if(output->endings, [&](Output::Ending& ending) {
        ending.timeLeft -= dt;
        if (ending.timeLeft > 0.f) return false;
        alDeleteSources(1, &ending.voice);
        std::erase(output->voices, ending.voice);
        return true;
    });
    // An ending voice may still hold the buffer of a clip that its owner has let go, so no buffer
    // is freed until all of them are gone. Voices still playing are not checked: whoever started
    // one must keep the clip until giving the voice back.
    if (!output->endings.empty()) return;
    std::erase_if(output->buffers, [](const auto& entry) {
        // A count of 1 is the map's own reference, so nobody else can ask for this clip again.
        if (entry.first.use_count() > 1) return false;
        alDeleteBuffers(1, &entry.second);
        return true;
    });
}
