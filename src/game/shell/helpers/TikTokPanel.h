#pragma once

#include "engine/scene/Component.h"

class TopBarHUD;

/// An invitation to the game's social page, shown in the garage once a run, after the player has driven.
/// The top bar is hidden while it is enabled, so it belongs on the popup itself.
class TikTokPanel : public Component {
public:
    std::string tiktokLink;
    Ref<TopBarHUD> topBarHUD;
    Ref<Object> popup;

    static void SetPlayerPlayed();
    void OpenLink();

    /// Before the hub, so that hiding the popup does not undo what the hub then does to the top bar.
    int Priority() const override { return -50; }

private:
    void OnEnable() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;
};
