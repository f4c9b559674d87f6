#pragma once

#include <string>

#include "engine/scene/Template.h"
#include "engine/text/Font.h"
#include "engine/ui/Label.h"

class ChatManager;
class InputField;
class ScrollView;
struct ChatUIMessage;

/// The chat window's list and input. It mirrors the hub's window of messages, one bubble each, and sends what the
/// player types.
class ChatUIController : public Component {
public:
    Ref<Object> chatContent;      ///< the column inside `scrollRect`
    Template leftMessagePrefab;   ///< builds a `MessageItem` for the others' messages
    Template rightMessagePrefab;  ///< and one for the player's own
    Ref<InputField> inputField;
    Ref<ScrollView> scrollRect;
    Ref<Label> inputFieldText;
    Font englishFont = Font::Latin;
    Font arabicFont = Font::Arabic;

    void OnClickSend();
    void OnEnterText(const std::string& text);

private:
    void OnEnable() override;
    void OnDisable() override;

    void SpawnUIMessage(const ChatUIMessage& message);
    void RemoveOldestUIMessage();
    void ClearChat();
    void UpdateScroller();

    Ref<ChatManager> mgr;
};
