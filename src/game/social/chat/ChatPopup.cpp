/*
 * Ties the window's visibility to the hub: enabling marks the chat open, clears the unread count
 * and picks the channel, while disabling marks it shut. In the garage it also moves the top bar's
 * sort order.
 */
#include "game/social/chat/ChatPopup.h"

#include "engine/ui/Canvas.h"
#include "game/social/chat/ChatManager.h"

namespace {

constexpr int kTopHudUnder = -1;
constexpr int kTopHudOver = 100;

}  // namespace

ChatManager* ChatPopup::Hub() {
    if (!chatManager) chatManager = ChatManager::Instance();
    return chatManager.Get();
}

void ChatPopup::OnEnable() {
    if (isGarage && topHud) topHud->sortOrder = kTopHudUnder;
    ChatManager* hub = Hub();
    if (!hub) {
        Log::Warning("ChatPopup: ChatManager not found.");
        return;
    }
    hub->SetChatOpen(true);
    hub->ClearUnreadCount();
    const rooms::Room* room = rooms::Client::Get().CurrentRoom();
    // Outside the garage, having no current room also falls back to the global channel.
    if (isGarage || !rooms::Client::Get().InRoom() || !room) {
        hub->UseGlobalChat(true);
    } else {
        hub->UseRoomChat(room->name);
    }
}

void ChatPopup::OnDisable() {
    if (isGarage && topHud) topHud->sortOrder = kTopHudOver;
    if (ChatManager* hub = Hub()) hub->SetChatOpen(false);
}
