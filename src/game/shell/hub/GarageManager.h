#pragma once

#include <optional>

#include "engine/render/ProgramVariants.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "game/common/GarageHub.h"

class Button;
class CarSelectionManager;
class Picture;
class RewardMissionsManager;
class StoreManager;

/// The hub of the garage, which is the game's main menu: it shows one panel at a time. A missing panel is skipped.
class GarageManager : public Component, public GarageHub {
public:
    /// Raised when the leaderboards are opened.
    static inline Event<> LeaderboardClicked;

    Ref<Object> garageMainPanel;
    Ref<Object> carSelectionPanel;
    Ref<Object> carCustomizationPanel;  ///< the home of the customization screens
    Ref<Object> upgradeCustomizationPanel;
    Ref<Object> visualCustomizationPanel;
    Ref<Object> paintCustomizationPanel;
    Ref<Object> decalCustomizationPanel;
    Ref<Object> carDecalCustomizationPanel;
    Ref<Object> carRearScreenCustomizationPanel;
    Ref<Object> platesCustomizationPanel;
    Ref<Object> rimsCustomizationPanel;
    Ref<Object> tuningCustomizationPanel;
    Ref<Object> CustomDecalPanel;
    Ref<Object> modeSelectionPanel;
    Ref<Object> storePanel;
    Ref<Object> friendsPanel;
    Ref<Object> settingsPanel;
    Ref<Object> leadsPanel;
    Ref<Object> MissionandDailyRewards;
    Ref<Object> challengesPanel;
    Ref<Object> profilePanel;

    /// `Show` leaves these three as they are.
    Ref<Object> multiplayerPanel;
    Ref<Object> overlayPanel;  ///< the rewards window
    Ref<RewardMissionsManager> overlayTabController;
    Ref<Object> NewCarAddedPanel;

    Ref<Picture> carPopupImage;
    Sprite carPopupSpriteEN;
    Sprite carPopupSpriteAR;

    Ref<Object> FPSPanel;
    Ref<Object> topBarRoot;
    bool topBarAlwaysOn = false;
    Ref<Object> topBarSettingsBtn;
    Ref<Object> storeNotificationDot;
    Ref<Object> rewardsNotificationDot;
    Ref<Button> customizationButton;

    Ref<CarSelectionManager> carSelectionManager;  ///< told whenever a panel shows or hides
    Ref<StoreManager> storeManager;                ///< the window on `storePanel`
    Template carStatsPanelPrefab;
    Ref<Object> carSelectionContentParent;
    Ref<Object> carCustomizationContentParent;  ///< where the statistics go while the customization home shows
    std::vector<Sprite> allFlagsSprites;

    /// The new-car announcement has not been shown in this visit.
    bool ShowPopupNewCar = true;

    /// The rewards overlay is open on its Ramadan calendar.
    bool rewardPanelFalse = false;

    static GarageManager* Instance();

    void Show(Object* target, bool showTopBar);
    void HideAllPanels();
    void ShowByName(std::string_view panelName);

    void ShowGarage() { Show(garageMainPanel, true); }
    void Back() { ShowGarage(); }
    void ShowCarSelection() override;
    CarSelectionManager* Showroom() const override { return carSelectionManager; }
    void ShowCustomization() { Show(carCustomizationPanel, true); }
    void OnGarageCustomizationBtn();
    void ShowProfilePanel() { Show(profilePanel, true); }
    void HideProfilePanel();
    void ShowModeSelection() { Show(modeSelectionPanel, false); }
    void ShowFriends() { Show(friendsPanel, false); }
    void ShowSettings() { Show(settingsPanel, true); }
    void ShowLeads();
    void ReturningFromLeaderboardToGarage() { ShowGarage(); }
    void ShowChallenges() { Show(challengesPanel, true); }
    void ShowMissionRewards() { Show(MissionandDailyRewards, true); }
    /// Each shows the store on its tab; the first two on the gold tab.
    void ShowStore() override { ShowStoreGold(); }
    void ShowStoreGold() override;
    void ShowStoreCoin() override;
    void ShowStoreKeyCrates() override;
    void ShowStoreBundles() override;
    void ShowStoreCars() override;
    void ShowMultiplayerPanel();
    void ShowMultiplayer() { ShowMultiplayerPanel(); }

    /// The rewards window, on its seven-day reward.
    void ShowDailyRewards() { RaiseOverlay(); }
    void ShowMissionsRewards();
    void ShowRamadanRewards();
    void CloseRewards();

    void SetSettingsBtn(bool show);
    void SetStoreDot(bool show);
    void SetRewardDot(bool show);

    void SpawnCarStatsPanel() override;
    void DespawnCarStatsPanel() override;

    /// Counts the visit, and announces the new car on the first and on every third.
    void CheckAndShowNewCarPanel();
    void ShowNewCarAddedPanel();

    /// Whether the car is rented just now, so that it cannot be customized.
    bool RefreshCustomizationButton(int carId) const;

    /// Shows the customization button unless the equipped car is a rented one. Follows rentals and equipped cars.
    void UpdateCustomizationButton();

    /// Whether the main menu shows with nothing else open.
    bool IsGarageMainMenuCleanForPopup(const Object* popupRoot = nullptr) const override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    std::vector<Object*> HubPanels() const;
    void RaiseOverlay();
    StoreManager* OpenStoreWindow();

    Ref<Object> carStatsPanel;
    /// The menu is where the game builds what a drive will draw with, a piece each frame.
    std::optional<render::VariantBuilding> variantBuilding;
};
