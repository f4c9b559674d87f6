/*
 * Keeps a map from remote actor to the view on that player's car, filled on enabling and emptied
 * on disabling, through which Deliver finds the speaker for a packet.
 */
#include "game/online/voice/VoiceView.h"

#include "engine/core/RunLocal.h"
#include "game/online/voice/VoiceSpeaker.h"
#include "net/rooms/View.h"

namespace {

RunLocal<std::map<rooms::Actor, Ref<VoiceView>>> views;

}  // namespace

void VoiceView::Deliver(rooms::Actor sender, std::uint16_t sequence, std::span<const std::uint8_t> packet) {
    const VoiceView* view = Of(sender);
    if (view && view->speakerInUse) view->speakerInUse->Receive(sequence, packet);
}

VoiceView* VoiceView::Of(rooms::Actor actor) {
    const auto found = views->find(actor);
    return found == views->end() ? nullptr : found->second.Get();
}

void VoiceView::OnEnable() {
    const auto* view = Get<rooms::View>();
    const rooms::Player* player = view ? view->Owner() : nullptr;
    // The local player gets 0 and stays out of the map.
    owner = player && !player->isLocal ? player->actor : 0;
    if (owner != 0) (*views)[owner] = this;
}

void VoiceView::OnDisable() {
    const auto found = views->find(owner);
    // A newer car of the same player may have taken the entry already; erasing it would silence
    // that car.
    if (found != views->end() && found->second.Get() == this) views->erase(found);
    owner = 0;
}
