/*
 * Mirrors the hub's messages as bubbles and passes typed text back to it. Enabling subscribes to
 * the hub's events, empties the list and asks for a replay; from then on the events add, drop or
 * clear bubbles until disabling unsubscribes. Sending adds no bubble here, since bubbles are built
 * only in SpawnUIMessage, the handler of the hub's event.
 */
#include "game/social/chat/ChatUIController.h"

#include "engine/scene/Scene.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/social/chat/ChatManager.h"
#include "game/social/chat/LanguageUtil.h"
#include "game/social/chat/MessageItem.h"

void ChatUIController::OnEnable() {
    mgr = ChatManager::Instance();
    if (!mgr) {
        Log::Warning("ChatUIController: ChatManager not found in scene yet.");
        return;
    }
    mgr->OnChatCleared.Add(*this, &ChatUIController::ClearChat);
    mgr->OnMessageAdded.Add(*this, &ChatUIController::SpawnUIMessage);
    mgr->OnOldestMessageRemoved.Add(*this, &ChatUIController::RemoveOldestUIMessage);
    // What came while the window was shut, the messages that the dot counted, shows now.
    ClearChat();
    // OnDisable drops the handlers but leaves the bubbles, so without the clearing first, a
    // reopened window would show old messages twice.
    mgr->ReplayCurrentMessagesToUI();
}

void ChatUIController::OnDisable() {
    if (!mgr) return;
    mgr->OnChatCleared.Remove(*this);
    mgr->OnMessageAdded.Remove(*this);
    mgr->OnOldestMessageRemoved.Remove(*this);
}

void ChatUIController::SpawnUIMessage(const ChatUIMessage& message) {
    if (!chatContent) return;
    const Template& prefab = message.isMe ? rightMessagePrefab : leftMessagePrefab;
    if (!prefab) return;
    Object& bubble = scene::Instantiate(prefab, *chatContent);
    if (auto* item = bubble.GetInChildren<MessageItem>()) {
        item->SetMessage(message.senderName, message.message, message.time);
    }
    UpdateScroller();
}

void ChatUIController::RemoveOldestUIMessage() {
    // Child 0 is taken as the oldest, which relies on new bubbles being added at the end of the
    // column.
    if (chatContent && chatContent->ChildCount() > 0) chatContent->Child(0)->Destroy();
}

void ChatUIController::ClearChat() {
    if (!chatContent) return;
    // Counting down keeps the indexes still to visit valid even when a destroyed child leaves the
    // column at once.
    for (int child = chatContent->ChildCount() - 1; child >= 0; --child) chatContent->Child(child)->Destroy();
}

void ChatUIController::OnClickSend() {
    if (!mgr) mgr = ChatManager::Instance();
    if (!mgr) return;
    mgr->Send(inputField ? inputField->GetText() : std::string());
    // The field is emptied whatever the hub did with the text.
    if (inputField) inputField->SetText("");
    UpdateScroller();
}

void ChatUIController::UpdateScroller() {
    // The list lays itself out at the next layout; the newest bubble then shows at the bottom.
    if (scrollRect && chatContent) scrollRect->SetNormalizedPosition(1.f);
}

void ChatUIController::OnEnterText(const std::string& text) {
    if (!inputFieldText) return;
    const bool arabic = LanguageUtil::ContainsArabic(text);
    // One Arabic character is enough to switch the font and direction of the entire text.
    inputFieldText->format.font = arabic ? arabicFont : englishFont;
    inputFieldText->format.direction = arabic ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    inputFieldText->SetText(text);
}
