/*
 * Drives the sound once per frame through Update: finished sources are dropped, the ears are
 * placed, then sources are sounded and advanced, streams are fed, and the device is updated last.
 * A playback's time is kept here and not by the device, so a sound can lose its voice while
 * inaudible and come back at the right place. A voice of 0 means none throughout, and without a
 * device time still runs.
 */
#include "engine/audio/Mixer.h"

#include "engine/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/RunLocal.h"

namespace {

constexpr float kAudibleGain = 0.001f;
constexpr float kSpeedOfSound = 343.f;   // m/s
constexpr float kTeleportSpeed = 150.f;  // m/s
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 8.f;
constexpr std::size_t kFadeIn = 96;  ///< samples, 2 ms at 48 kHz

RunLocal<Mixer> mixer;

/// Also turns a value that is not a number into `low`.
float Within(float value, float low, float high) {
    return value > low ? std::min(value, high) : low;
}

Vec3 VelocityOver(const Vec3& travelled, float dt) {
    // At a dt of 0.02 s, a move of 3 m or more counts as a jump and gives no velocity. A dt of 0
    // also ends in the zero branch, so nothing is divided by it.
    return glm::length(travelled) < kTeleportSpeed * dt ? travelled / dt : Vec3(0);
}

/// Inverse with distance, and eased out over the last third of the range.
float Attenuation(const AudioSource& source, float distance) {
    // With a range of 5 to 500 m, 10 m gives 0.5. At 400 m the fade is 0.6 and the result 0.6 * 5
    // / 400 = 0.0075.
    const float fade = Within(3.f * (1.f - distance / source.maxDistance), 0.f, 1.f);
    return distance > source.minDistance ? fade * source.minDistance / distance : 1.f;
}

}  // namespace

Mixer& Mixer::Get() {
    return *mixer;
}

Mixer::Mixer() {
    if (!Application::IsHeadless()) device = AudioDevice::OpenSpeakers();
}

Mixer::~Mixer() = default;

void Mixer::Add(AudioSource& source) {
    // The flag keeps a source in the list once, however many playbacks it begins. The position is
    // taken only on joining, so the first Doppler step does not span the time it was silent.
    if (std::exchange(source.mixed, true)) return;
    source.lastPosition = source.GetObject().Position();
    sources.emplace_back(source);
}

void Mixer::Add(AudioListener& listener) {
    listeners.emplace_back(listener);
}

void Mixer::Add(StreamedAudioSource& stream) {
    // A stream disabled and enabled again between two updates is still listed.
    if (std::ranges::find(streams, &stream, &Ref<StreamedAudioSource>::Get) == streams.end())
        streams.emplace_back(stream);
}

void Mixer::Silence(StreamedAudioSource& stream) {
    if (device && stream.voice) device->StopStream(stream.voice);
    stream.voice = 0;
}

void Mixer::Silence(AudioSource::Playback& playback) {
    // A nonzero voice implies a device, since UseDevice clears these voices whenever it swaps one.
    if (playback.voice) device->FadeOut(std::exchange(playback.voice, 0));
}

void Mixer::UseDevice(std::unique_ptr<AudioDevice> next) {
    for (AudioSource* source : sources) {
        if (!source) continue;
        // The numbers belong to the old device. Once cleared, Sound starts the playbacks on the
        // new one at their kept time.
        for (AudioSource::Playback& playback : source->playing) playback.voice = 0;
    }
    device = std::move(next);
}

void Mixer::Update(float dt) {
    std::erase_if(sources, [](AudioSource* source) {
        // Clearing the flag lets a later Begin add the source again.
        if (source) source->mixed = source->IsPlaying();
        return !source || !source->mixed;
    });
    UpdateEars(dt);
    for (AudioSource* source : sources) {
        // Sounding before advancing starts a new clip at 0 and not one frame in.
        if (device) Sound(*source, dt);
        Advance(*source, dt);
    }
    std::erase_if(streams, [](StreamedAudioSource* stream) { return !stream || !stream->IsActiveAndEnabled(); });
    for (StreamedAudioSource* stream : streams) Feed(*stream, dt);
    if (device) device->Update(dt);
}

void Mixer::UpdateEars(float dt) {
    std::erase_if(listeners, [](AudioListener* listener) { return !listener; });
    const auto active = std::ranges::find_if(listeners, [](AudioListener* one) { return one->IsActiveAndEnabled(); });
    deaf = active == listeners.end() && !listeners.empty();
    // The last pose stays in use when no listener is enabled.
    if (active == listeners.end()) return;
    const Pose next = (*active)->GetObject().WorldPose();
    // Must be worked out before the old pose is overwritten.
    earVelocity = VelocityOver(next.position - ears.position, dt);
    ears = next;
}

float Mixer::GainOf(bool mute, float volume, AudioGroup group) const {
    if (deaf || mute) return 0.f;
    return Within(volume, 0.f, 1.f) * groupVolumes[static_cast<size_t>(group)] * masterVolume;
}

// Everything waiting goes to the device, which holds it until its time: a slow frame must not run the voice dry.
void Mixer::Feed(StreamedAudioSource& stream, float dt) {
    if (!device) {
        // Nothing plays, but the samples are used up in time as if they did.
        streamed.resize(static_cast<std::size_t>(dt * StreamedAudioSource::kSampleRate));
        stream.Take(streamed);
        stream.inDevice = 0;
        return;
    }
    if (!stream.voice && stream.waiting == 0) return;
    if (!stream.voice) stream.voice = device->StartStream(StreamedAudioSource::kSampleRate);
    // Without a voice the samples stay in the ring, and the next frame tries again.
    if (!stream.voice) return;
    device->Adjust(stream.voice, {.gain = GainOf(stream.mute, stream.volume, stream.group)});
    stream.inDevice = device->Unplayed(stream.voice);
    // The device has run out, so the next samples follow silence and need the fade-in.
    if (stream.inDevice == 0) stream.dry = true;
    if (stream.waiting == 0) return;

    streamed.resize(stream.waiting);
    const std::size_t count = stream.Take(streamed);
    if (std::exchange(stream.dry, false)) {
        const std::size_t fade = std::min(kFadeIn, count);
        // Starts from exactly 0; with the full 96 samples, the one at index 48 has half its gain.
        for (std::size_t i = 0; i < fade; ++i) streamed[i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    device->Queue(stream.voice, std::span(streamed).first(count));
    stream.inDevice += count;
}

void Mixer::Sound(AudioSource& source, float dt) {
    AudioDevice::Setting setting{.gain = GainOf(source.mute, source.volume, source.group), .pitch = source.pitch};
    if (source.spatial) {
        const Vec3 position = source.GetObject().Position();
        const Vec3 velocity = VelocityOver(position - std::exchange(source.lastPosition, position), dt);
        const Vec3 offset = position - ears.position;
        const float distance = glm::length(offset);
        // Closer than 1 m this is shorter than a unit vector, so direction and Doppler shrink
        // smoothly to nothing and a distance of 0 is no special case.
        const Vec3 away = offset / std::max(distance, 1.f);
        setting.gain *= Attenuation(source, distance);
        // Receding at 34.3 m/s with a doppler of 1 gives 343 / 377.3, about 0.91 of the pitch.
        setting.pitch *= kSpeedOfSound / (kSpeedOfSound + source.doppler * glm::dot(velocity - earVelocity, away));
        setting.direction = glm::inverse(ears.rotation) * away;
    }
    setting.pitch = Within(setting.pitch, kMinPitch, kMaxPitch);

    const float gain = setting.gain;
    for (AudioSource::Playback& playback : source.playing) {
        setting.gain = gain * Within(playback.volumeScale, 0.f, 1.f);
        setting.loop = source.loop && !playback.oneShot;
        // Written as a negation so that a gain that is not a number counts as inaudible too.
        if (!(setting.gain >= kAudibleGain)) {
            Silence(playback);
        } else if (playback.voice) {
            device->Adjust(playback.voice, setting);
        } else {
            playback.voice = device->Start(playback.clip, playback.time, setting);
        }
    }
}

void Mixer::Advance(AudioSource& source, float dt) {
    std::erase_if(source.playing, [&](AudioSource::Playback& playback) {
        playback.time += dt * Within(source.pitch, kMinPitch, kMaxPitch);
        if (source.loop && !playback.oneShot) playback.time = std::fmod(playback.time, playback.clip->Length());
        // A looping clip of length 0 has a time that is not a number by now; the comparison fails
        // and the playback ends.
        if (playback.time < playback.clip->Length()) return false;
        // The kept time leaves out the Doppler shift, so the voice may lag behind it and is not
        // cut here.
        if (playback.voice) device->LetFinish(playback.voice);
        return true;
    });
}
