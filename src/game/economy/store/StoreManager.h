#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

class Button;

/// The store window: five tabs, each a button and a panel. Opening it refreshes the cloud copy of the save, so that
/// the items show fresh balances.
class StoreManager : public Component {
public:
    static constexpr int kGold = 0;
    static constexpr int kCoin = 1;
    static constexpr int kCrates = 2;
    static constexpr int kBundles = 3;
    static constexpr int kCars = 4;

    Ref<Button> goldBtn;
    Ref<Button> coinBtn;
    Ref<Button> cratesBtn;
    Ref<Button> bundlesBtn;
    Ref<Button> carBtn;
    Ref<Object> goldContents;
    Ref<Object> coinContents;
    Ref<Object> cratesContents;
    Ref<Object> bundlesContents;
    Ref<Object> carContents;
    std::vector<Ref<Object>> notificationDot;

    /// The analytics name of the tab shown last; never cleared.
    std::string currentStoreTab;

    void OnGoldTabClicked();
    void OnCoinTabClicked();
    void OnCratesTabClicked();
    void OnBundlesTabClicked();
    void OnCarTabClicked();

    void Show(int index);
    void SetNotificationDot(bool show);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OpenTab(int index, std::string_view name, std::string_view logLine);
    void TrackStoreTab(std::string_view name);
    Task<> RefreshFromCloud();

    std::vector<Ref<Button>> _buttons;
    std::vector<Ref<Object>> _contents;
};

/// The exchange of gold for keys.
class GameStoreManager : public Component {
public:
    void BuyKeys_Single() { ExchangeGoldForKeys(100, 1); }
    void BuyKeys_Ten() { ExchangeGoldForKeys(1000, 10); }
    void ExchangeGoldForKeys(int goldCost, int keys);
};
