#pragma once

#include "net/rooms/View.h"

class Animator;
class AudioSource;

/// The siren of a police car: the light bar and the wail, which the driver switches and every player in the room sees
/// and hears.
class CarSirenHandler : public Component, public rooms::Observed {
public:
    static constexpr const char* kSirenFlag = "siren";

    Ref<Animator> sirenAnimator;  ///< its flag drives the light bar
    Ref<AudioSource> sirenAudio;
    bool sirenStatus = false;

    /// From the siren button. Offline every car takes it; in a room only the player's own.
    void ToggleSiren(bool status);
    void UpdateSirenOnCar();

    void WriteStream(rooms::Values& stream) override;
    void ReadStream(rooms::ValueReader& stream, rooms::Player& sender) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<rooms::View> view;
};
