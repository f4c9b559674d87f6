#pragma once

#include "engine/scene/Component.h"

class Label;
class TopBarHUD;

/// Shows what a crate gave: one line for a single crate, or the totals of ten. The top bar hides meanwhile; the close
/// button brings it back.
class CrateRewardPopup : public Component {
public:
    Ref<TopBarHUD> topBarHUD;
    Ref<Object> popup;
    Ref<Object> coinsImg;
    Ref<Object> goldsImg;
    Ref<Object> keysImg;
    Ref<Object> carsImg;
    Ref<Label> coinsTxt;
    Ref<Label> goldsTxt;
    Ref<Label> keysTxt;
    Ref<Label> carsTxt;

    void ShowCoinsReward(int amount);
    void ShowGoldReward(int amount);
    void ShowKeyReward(int amount);
    void ShowCarReward(int amount);
    /// Stays closed when every total is 0.
    void ShowBatchSummary(int totalCoins, int totalGold, int totalKeys, int totalCars);
    void OffAll();

    /// The close button.
    void Close();

private:
    void ShowSingle(Object* image, Label* text, int amount);
    bool ShowLine(Object* image, Label* text, int amount);
};
