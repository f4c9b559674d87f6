#pragma once

#include "engine/scene/Component.h"

class Button;

/// The garage's engine upgrade screen: its main, market and inventory panels, one at a time.
class UpgradeUIController : public Component {
public:
    Ref<Object> carEngineMainPanel;
    Ref<Object> carEngineMarketPanel;
    Ref<Object> carEngineInventoryPanel;
    Ref<Button> inventoryButton;
    Ref<Button> marketButton;
    Ref<Button> backFromInventoryBtn;
    Ref<Button> backFromMarketBtn;

    void OpenInventory() { ShowOnly(carEngineInventoryPanel); }
    void OpenMarket() { ShowOnly(carEngineMarketPanel); }
    void GoBackToUpgrade() { ShowOnly(carEngineMainPanel); }
    /// For the screen's back control: tells that the player leaves with the build as it is.
    void Back();
    void ShowOnly(Object* panel);

private:
    void OnStart() override;
};
