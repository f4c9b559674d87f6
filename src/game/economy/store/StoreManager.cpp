/*
 * Drives the store window: a tab click shows its panel, reports the tab to analytics and logs a
 * line. Buttons and panels sit in two parallel lists, filled on creation, and one index picks from
 * both. Enabling the window also starts a cloud read, after which the item buttons are redrawn.
 * The exchange of gold for keys shares none of this state and goes through the wallet.
 */
#include "game/economy/store/StoreManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/accounts/PlayerLocalDataGetter.h"
#include "game/common/EventHandler.h"
#include "game/economy/store/IAPItemButton.h"
#include "game/economy/wallet/Wallet.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/services/analytics/AnalyticsManager.h"

void StoreManager::OnCreate() {
    // The order must match the tab constants in both lists: index 2 is crates here and in the
    // panels below.
    _buttons = {goldBtn, coinBtn, cratesBtn, bundlesBtn, carBtn};
    _contents = {goldContents, coinContents, cratesContents, bundlesContents, carContents};
}

void StoreManager::OnEnable() {
    EventHandler::OnStoreVideoChanged.Add(*this, &StoreManager::SetNotificationDot);
    // Not awaited, so the buttons below do not wait for the cloud's answer.
    RefreshFromCloud();
    for (const Ref<Button>& button : _buttons) {
        if (button) button->interactable = true;
    }
}

void StoreManager::OnDisable() {
    EventHandler::OnStoreVideoChanged.Remove(*this);
}

Task<> StoreManager::RefreshFromCloud() {
    const auto bridge = PlayerLocalDataGetter::TryGetExisting();
    DataHandler* store = DataHandler::Instance();
    // A guest or a signed-out player keeps the local record, and no read is made.
    if (!bridge || !store || !store->inGameData->loggedIn || store->inGameData->isGuest) co_return;
    CloudReadResult result = CloudReadResult::Failed;
    try {
        result = co_await bridge->GetPlayerPrivateDataAsync();
    } catch (const std::exception& error) {
        Log::Warning("[StoreManager] Failed to refresh player data on store open: {}", error.what());
        co_return;
    }
    // The record may have been replaced: the buttons read it anew.
    if (result == CloudReadResult::Loaded && IsAlive()) SKV::IAP::IAPItemButton::RefreshAllUI();
}

void StoreManager::Show(int index) {
    for (int i = 0; i < std::ssize(_buttons); ++i) {
        if (_buttons[i]) ui::ShowTabAsChosen(*_buttons[i], i == index);
        Object* content = _contents[i];
        // A panel already in the wanted state is left alone, so clicking the open tab again does
        // not switch its panel.
        if (content && content->IsActiveSelf() != (i == index)) content->SetActive(i == index);
    }
}

void StoreManager::SetNotificationDot(bool show) {
    for (const Ref<Object>& dot : notificationDot) SetActive(dot, show);
}

void StoreManager::OpenTab(int index, std::string_view name, std::string_view logLine) {
    Show(index);
    TrackStoreTab(name);
    Log::Info("{}", logLine);
}

void StoreManager::OnGoldTabClicked() {
    OpenTab(kGold, "gold", "Gold clicked");
}

void StoreManager::OnCoinTabClicked() {
    OpenTab(kCoin, "coin", "Coin clicked");
}

void StoreManager::OnCratesTabClicked() {
    OpenTab(kCrates, "crates", "Crates & Keys clicked");
}

void StoreManager::OnBundlesTabClicked() {
    OpenTab(kBundles, "bundles", "Bundles clicked");
}

void StoreManager::OnCarTabClicked() {
    OpenTab(kCars, "cars", "Cars clicked");
}

void StoreManager::TrackStoreTab(std::string_view name) {
    if (const auto analytics = AnalyticsManager::TryGetExisting()) {
        // The first tab is reported as an opening and later ones as a change: gold, then coin,
        // sends "gold" and "coin".
        if (currentStoreTab.empty()) {
            analytics->TrackStoreOpened(name);
        } else {
            analytics->TrackStoreTabChanged(currentStoreTab, name);
        }
    }
    // Kept even without analytics, so that a later report still names the right previous tab.
    currentStoreTab = name;
}

void GameStoreManager::ExchangeGoldForKeys(int goldCost, int keys) {
    const Wallet::Effects kept{
        .keep = Wallet::Keep::Commit, .commitReason = "store-currency-purchase", .countsGoldSpent = true};
    // Charge and grant stand or fall together: at 99 gold, the exchange of 100 gold for 1 key
    // changes neither balance.
    if (!Wallet::Apply({Wallet::Charge(Wallet::Stat::Gold, goldCost), Wallet::Grant(Wallet::Stat::Keys, keys)}, kept)) {
        // Without a record there is no balance to read, and none to spend.
        const PlayerData* player = SavedData::TryGetPlayerData();
        return Log::Warning("Not enough Gold. Need {}, have {}", goldCost, player ? player->gold : 0);
    }
    Log::Info("Exchange success: -{} Gold, +{} Keys | keys={}", goldCost, keys, SavedData::Get(SavedData::Stat::Keys));
}
