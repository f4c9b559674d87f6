/*
 * Waits on a remote player's car until both the voice manager and the car's speaker exist, then
 * registers that speaker under its owner's actor. The local player's car starts no wait.
 */
#include "game/online/voice/PlayerVoiceSetup.h"

#include "engine/audio/StreamedAudioSource.h"
#include "engine/core/Clock.h"
#include "game/online/voice/VoiceManager.h"
#include "game/online/voice/VoiceSpeaker.h"
#include "game/online/voice/VoiceView.h"
#include "net/rooms/View.h"

namespace {

StreamedAudioSource* SpeakerOf(const Component& part) {
    const VoiceView* view = part.Get<VoiceView>();
    if (view && view->speakerInUse && view->speakerInUse->source) return view->speakerInUse->source;
    return part.GetInChildren<StreamedAudioSource>(Search::IncludeInactive);
}

}  // namespace

void PlayerVoiceSetup::OnStart() {
    const auto* view = Get<rooms::View>();
    const rooms::Player* owner = view ? view->Owner() : nullptr;
    if (owner && !owner->isLocal) Start(RegisterSpeaker());
}

Routine PlayerVoiceSetup::RegisterSpeaker() {
    double since = Clock::Realtime();
    while (!VoiceManager::Instance()) {
        if (Clock::Realtime() - since > kPatience) co_return;
        co_await NextFrame();
    }
    // The clock starts anew, so the speaker gets its own 5 s even when the manager took 4.9 s to
    // appear.
    since = Clock::Realtime();
    StreamedAudioSource* speaker = nullptr;
    while (!(speaker = SpeakerOf(*this))) {
        if (Clock::Realtime() - since > kPatience) co_return;
        co_await NextFrame();
    }
    // Owner and manager are looked up again, because either may have gone during the frames spent
    // waiting.
    const rooms::Player* owner = Get<rooms::View>()->Owner();
    if (owner && VoiceManager::Instance()) VoiceManager::Instance()->Register(owner->actor, speaker);
}
