/*
 * Runs the garage menu as a set of panels that replace one another. Most openers go through Show,
 * which hides the whole list from HubPanels, activates its target and tells the showroom what went
 * and what came. The rewards overlay and the new-car announcement lie outside that list, and two
 * flags decide when the announcement waits for the overlay's calendar. OnCreate claims the hub,
 * OnEnable and OnDisable pair the subscriptions that last while the menu is enabled, and OnStart
 * opens the main panel before an announcement is considered.
 */
#include "game/shell/hub/GarageManager.h"

#include "engine/math/Scalar.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Time.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/audio/AudioManager.h"
#include "game/common/EventHandler.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/common/language/LocalizationManager.h"
#include "game/economy/dailyreward/DailyRewardsManager.h"
#include "game/economy/rental/CarRentalManager.h"
#include "game/economy/rewards/RewardMissionsManager.h"
#include "game/economy/store/StoreManager.h"
#include "game/economy/wallet/TopBarHUD.h"
#include "game/garage/showroom/CarSelectionManager.h"
#include "game/online/LobbyManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/social/countries/CountryDataHandler.h"

namespace {

constexpr const char* kOpenCountKey = "GarageOpenCount";
constexpr int kVisitsBetweenAnnouncements = 3;

bool IsShowing(const Object* panel) {
    return panel && panel->IsActive();
}

}  // namespace

GarageManager* GarageManager::Instance() {
    // Null when there is no current hub or it is of another type.
    return dynamic_cast<GarageManager*>(GarageHub::Current());
}

void GarageManager::Show(Object* target, bool showTopBar) {
    // The showroom hears of the hiding first, even if neither panel was open, and of the new panel
    // only afterwards.
    if (carSelectionManager) {
        carSelectionManager->OnSelectionPanelHidden();
        carSelectionManager->CustomizationPanelHidden();
    }
    // The statistics go with every change of panel, so a caller that wants them spawns them after
    // Show, as ShowCarSelection does.
    DespawnCarStatsPanel();
    // The target is switched off too if it was open, and on again below.
    for (Object* panel : HubPanels()) SetActive(panel, false);
    if (const auto audio = AudioManager::TryGetExisting()) audio->PlayUIPanelMovementSound();
    // The selection panel is announced before it becomes active, the main and customization panels
    // after.
    if (carSelectionManager && target && target == carSelectionPanel) carSelectionManager->OnSelectionPanelShown();
    SetActive(target, true);
    // The flag overrides the argument: ShowFriends asks for no bar, but gets one while
    // topBarAlwaysOn is set.
    SetActive(topBarRoot, showTopBar || topBarAlwaysOn);
    // A null target is allowed: the other panels are hidden and the bar is set, but nothing is
    // announced.
    if (!carSelectionManager || !target) return;
    if (target == garageMainPanel) carSelectionManager->OnGaragePanelShown();
    if (target == carCustomizationPanel) carSelectionManager->OnCustomizationPanelShown();
}

bool GarageManager::RefreshCustomizationButton(int carId) const {
    const auto rentals = CarRentalManager::TryGetExisting();
    // Without a rental manager no car counts as rented, so the button stays visible.
    return rentals && rentals->IsCarCurrentlyRented(carId);
}

void GarageManager::UpdateCustomizationButton() {
    const auto store = DataHandler::TryGetExisting();
    // Without the data store the equipped car is unknown, and the button keeps its present state.
    if (customizationButton && store)
        customizationButton->SetVisible(!RefreshCustomizationButton(store->inGameData->CurrentCar));
}

void GarageManager::HideAllPanels() {
    if (carSelectionManager) {
        carSelectionManager->OnSelectionPanelHidden();
        carSelectionManager->CustomizationPanelHidden();
    }
    for (Object* panel : HubPanels()) {
        // Unlike Show, this leaves three panels in whatever state they have. It does not destroy
        // the car statistics either.
        const bool stays = panel == tuningCustomizationPanel || panel == CustomDecalPanel || panel == profilePanel;
        if (!stays) SetActive(panel, false);
    }
    SetActive(topBarRoot, false);
}

void GarageManager::ShowByName(std::string_view panelName) {
    // Names must match exactly, case included; one that is not in the table opens nothing.
    constexpr std::pair<std::string_view, void (GarageManager::*)()> kOpeners[] = {
        {"Garage", &GarageManager::ShowGarage},
        {"Back", &GarageManager::Back},
        {"CarSelection", &GarageManager::ShowCarSelection},
        {"Customization", &GarageManager::ShowCustomization},
        {"ModeSelection", &GarageManager::ShowModeSelection},
        {"Friends", &GarageManager::ShowFriends},
        {"Settings", &GarageManager::ShowSettings},
        {"Leads", &GarageManager::ShowLeads},
        {"Challenges", &GarageManager::ShowChallenges},
        {"Store", &GarageManager::ShowStore},
        {"HideAll", &GarageManager::HideAllPanels}};
    for (const auto& [name, open] : kOpeners) {
        if (name == panelName) (this->*open)();
    }
}

// Null when no store window is set. The store panel shows all the same, but the caller then
// chooses no tab.
StoreManager* GarageManager::OpenStoreWindow() {
    Show(storePanel, true);
    if (!storeManager) {
        Log::Info("No store Manager");
        return nullptr;
    }
    storeManager->GetObject().SetActive(true);
    return storeManager;
}

void GarageManager::ShowStoreGold() {
    if (StoreManager* window = OpenStoreWindow()) window->OnGoldTabClicked();
}

void GarageManager::ShowStoreCoin() {
    if (StoreManager* window = OpenStoreWindow()) window->OnCoinTabClicked();
}

void GarageManager::ShowStoreKeyCrates() {
    if (StoreManager* window = OpenStoreWindow()) window->OnCratesTabClicked();
}

void GarageManager::ShowStoreBundles() {
    if (StoreManager* window = OpenStoreWindow()) window->OnBundlesTabClicked();
}

void GarageManager::ShowStoreCars() {
    if (StoreManager* window = OpenStoreWindow()) window->OnCarTabClicked();
}

void GarageManager::ShowCarSelection() {
    Show(carSelectionPanel, true);
    SpawnCarStatsPanel();
}

void GarageManager::OnGarageCustomizationBtn() {
    ShowCustomization();
    // Spawned after the panel is shown, because Show destroys the statistics and the spawn picks
    // its parent by whether the customization panel is active.
    SpawnCarStatsPanel();
}

void GarageManager::HideProfilePanel() {
    Show(profilePanel, false);
    ShowGarage();
}

void GarageManager::ShowLeads() {
    Show(leadsPanel, true);
    LeaderboardClicked.Raise();
}

void GarageManager::ShowMultiplayerPanel() {
    SetActive(multiplayerPanel, true);
}

void GarageManager::ShowMissionsRewards() {
    RaiseOverlay();
    if (overlayTabController) overlayTabController->ShowMissions();
}

void GarageManager::ShowRamadanRewards() {
    // The new-car announcement waits until the calendar is closed.
    if (IsShowing(NewCarAddedPanel)) {
        SetActive(NewCarAddedPanel, false);
        ShowPopupNewCar = true;
    }
    SetSettingsBtn(false);
    RaiseOverlay();
    if (overlayTabController) overlayTabController->ShowRamadanRewards();
    // While this is set, CheckAndShowNewCarPanel puts its announcement off instead of showing it.
    rewardPanelFalse = true;
    if (TopBarHUD* bar = TopBarHUD::I()) bar->ShowHUD();
    SetActive(FPSPanel, true);
}

void GarageManager::CloseRewards() {
    SetActive(overlayPanel, false);
    SetSettingsBtn(true);
    // The exchange clears the flag as it reads it, so only the first close after the calendar can
    // bring up the announcement.
    if (std::exchange(rewardPanelFalse, false) && ShowPopupNewCar) ShowNewCarAddedPanel();
}

void GarageManager::SetSettingsBtn(bool show) {
    SetActive(topBarSettingsBtn, show);
    Log::Info("Settings btn {}", show ? "SHOWN" : "HIDDEN");
}

void GarageManager::SetStoreDot(bool show) {
    SetActive(storeNotificationDot, show);
}

void GarageManager::SetRewardDot(bool show) {
    SetActive(rewardsNotificationDot, show);
}

void GarageManager::SpawnCarStatsPanel() {
    // A panel that still exists is reused under the parent it has; the parent is chosen just for a
    // new one.
    if (!carStatsPanel) {
        if (!carStatsPanelPrefab) return Log::Error("[GarageManager] The car statistics panel template is missing.");
        // The customization parent wins while that panel shows, then comes the selection parent,
        // and failing both the hub's own object.
        Object* parent = carSelectionContentParent;
        if (IsShowing(carCustomizationPanel) && carCustomizationContentParent) parent = carCustomizationContentParent;
        if (!parent) parent = &GetObject();
        carStatsPanel = scene::Instantiate(carStatsPanelPrefab, *parent);
    }
    carStatsPanel->SetActive(true);
    LocaleFontSwitcher::ReapplyNow();
}

void GarageManager::DespawnCarStatsPanel() {
    if (carStatsPanel) carStatsPanel->Destroy();
}

void GarageManager::CheckAndShowNewCarPanel() {
    // Saturating, so a count at the top of its range stays there instead of overflowing.
    const int visit = math::SaturatingAdd(Preferences::GetInt(kOpenCountKey), 1);
    // Stored before the test below, so that visits without an announcement count too.
    Preferences::SetInt(kOpenCountKey, visit);
    Preferences::Save();
    // Visits 1, 3, 6 and 9 go on; 2, 4 and 5 return here.
    if (visit != 1 && visit % kVisitsBetweenAnnouncements != 0) return;
    if (rewardPanelFalse) {
        ShowPopupNewCar = true;  // shown when the calendar closes
    } else {
        ShowNewCarAddedPanel();
    }
}

void GarageManager::ShowNewCarAddedPanel() {
    // Clearing this keeps the next close of the calendar from announcing the car again.
    ShowPopupNewCar = false;
    if (TopBarHUD* bar = TopBarHUD::I()) bar->HideHUD();
    SetActive(FPSPanel, false);
    // A player who does not prefer English gets the AR picture.
    if (carPopupImage)
        carPopupImage->sprite = LocalizationManager::PrefersEnglish() ? carPopupSpriteEN : carPopupSpriteAR;
    SetActive(NewCarAddedPanel, true);
}

bool GarageManager::IsGarageMainMenuCleanForPopup(const Object*) const {
    // A main panel that is not set does not count against the answer, but one that is hidden does.
    // The argument plays no part.
    if (garageMainPanel && !garageMainPanel->IsActive()) return false;
    const auto covers = [this](const Object* panel) { return panel != garageMainPanel && IsShowing(panel); };
    return std::ranges::none_of(HubPanels(), covers) && !IsShowing(multiplayerPanel) && !IsShowing(overlayPanel);
}

void GarageManager::OnCreate() {
    Preferences::SetInt("MainCameraSelected", 1);
    // When the claim fails, the object destroys itself and returns before it subscribes to
    // anything.
    if (!Claim(*this)) return GetObject().Destroy();
    // OnDisable leaves these four subscriptions in place, unlike those made in OnEnable.
    EventHandler::OnCloseRewards.Add(*this, &GarageManager::CloseRewards);
    EventHandler::OnShowRamadanRewards.Add(*this, &GarageManager::ShowRamadanRewards);
    EventHandler::OnShowMultiplayerPanel.Add(*this, &GarageManager::ShowMultiplayerPanel);
    EventHandler::OnCustomizeAllowedChanged.Add(*this, &GarageManager::UpdateCustomizationButton);
    CountryDataHandler::Initialize(CountriesData(), allFlagsSprites);

    const PlayerData* player = SavedData::TryGetPlayerData();
    TopBarHUD* bar = TopBarHUD::I();
    if (player && bar) bar->Init(player->WholeXP(), player->coins, player->gold, player->keys);
}

void GarageManager::OnEnable() {
    // Lives until OnDisable resets it, so the building is tied to the time the menu is enabled.
    variantBuilding.emplace(render::VariantBuilding::Pace::Menu);
    // This flag and the time scale are global, so whatever a drive left in them is reset on each
    // return to the menu.
    LobbyManager::isMultiplayer = false;
    Time::SetScale(1);
    EventHandler::OnStoreVideoChanged.Add(*this, &GarageManager::SetStoreDot);
    EventHandler::OnDailyRewardReadyChanged.Add(*this, &GarageManager::SetRewardDot);
    CarRentalManager::OnCarRentChanged.Add(*this, &GarageManager::UpdateCustomizationButton);
    if (carSelectionManager)
        carSelectionManager->OnEquippedCarChanged.Add(*this, &GarageManager::UpdateCustomizationButton);
}

void GarageManager::OnStart() {
    // The events tell of later changes, so the dot and the button take their starting state here.
    SetRewardDot(DailyRewardsManager::CheckCanClaimFromLocalData(24));
    UpdateCustomizationButton();
    // The main panel opens first, so that hiding the bar for an announcement is the later step and
    // is not undone by Show.
    ShowGarage();
    CheckAndShowNewCarPanel();
}

void GarageManager::OnDisable() {
    variantBuilding.reset();
    EventHandler::OnStoreVideoChanged.Remove(*this);
    EventHandler::OnDailyRewardReadyChanged.Remove(*this);
    CarRentalManager::OnCarRentChanged.Remove(*this);
    if (carSelectionManager) carSelectionManager->OnEquippedCarChanged.Remove(*this);
}

// Show, HideAllPanels and the popup test all run over this list, so a new panel must be added here
// to be hidden with the rest. Panels that are not set appear as null, which IsShowing counts as
// hidden.
std::vector<Object*> GarageManager::HubPanels() const {
    return {garageMainPanel,
            carSelectionPanel,
            carCustomizationPanel,
            upgradeCustomizationPanel,
            visualCustomizationPanel,
            paintCustomizationPanel,
            decalCustomizationPanel,
            carDecalCustomizationPanel,
            carRearScreenCustomizationPanel,
            platesCustomizationPanel,
            rimsCustomizationPanel,
            tuningCustomizationPanel,
            CustomDecalPanel,
            modeSelectionPanel,
            storePanel,
            friendsPanel,
            settingsPanel,
            leadsPanel,
            MissionandDailyRewards,
            challengesPanel,
            profilePanel};
}

void GarageManager::RaiseOverlay() {
    if (!overlayPanel) return;
    overlayPanel->SetActive(true);
    // Moves the overlay to the last place among its siblings: of 5 children it takes index 4.
    if (const Object* parent = overlayPanel->Parent()) overlayPanel->SetSiblingIndex(parent->ChildCount() - 1);
}
