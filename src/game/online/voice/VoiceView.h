#pragma once

#include <span>

#include "engine/scene/Component.h"
#include "net/wire/Messages.h"

class VoiceSpeaker;

/// On a player's car: hands that player's voice frames to the car's speaker. Frames of a player without a car in the
/// scene are dropped undecoded.
class VoiceView : public Component {
public:
    Ref<VoiceSpeaker> speakerInUse;

    /// The voice client's receiver.
    static void Deliver(rooms::Actor sender, std::uint16_t sequence, std::span<const std::uint8_t> packet);

    /// The view of a player's car; null when there is none.
    static VoiceView* Of(rooms::Actor actor);

    rooms::Actor OwnerActor() const { return owner; }

private:
    void OnEnable() override;
    void OnDisable() override;

    rooms::Actor owner = 0;
};
