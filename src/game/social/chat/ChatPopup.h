#pragma once

#include "engine/scene/Component.h"

class Canvas;
class ChatManager;

/// The chat window: open while its object is active. In the garage it always shows the global channel; in a room,
/// the room's.
class ChatPopup : public Component {
public:
    Ref<ChatManager> chatManager;  ///< the recorded hub when unset
    bool isGarage = false;
    Ref<Canvas> topHud;  ///< a top bar with a canvas of its own, drawn under the window while it is open

    /// For the close button.
    void Close() { GetObject().SetActive(false); }

private:
    void OnEnable() override;
    void OnDisable() override;

    ChatManager* Hub();
};
