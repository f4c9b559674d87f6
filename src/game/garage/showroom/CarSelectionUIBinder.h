#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Button;
class CarSelectionManager;
class CarSelectionSlot;
class ConfirmPopup;
class GarageHub;
class Label;

/// The showroom screen: the car's name, price, lock and rental state, and the buttons that buy, rent and equip it.
class CarSelectionUIBinder : public Component {
public:
    Ref<CarSelectionManager> manager;
    Ref<GarageHub> g_manager;  ///< found in the scene on enable
    Ref<ConfirmPopup> confirmPopup;
    Ref<Label> carNameLabelGarage;
    Ref<Button> buyButton;
    Ref<Button> customizeButton;
    Ref<Button> selectButton;
    Ref<Object> unlockButton;  ///< carries a CarSelectionUnlockButton
    Ref<Object> unlockFromCrate;
    Ref<Object> comingSoonButton;
    Ref<Object> notAvailableButton;
    Ref<Button> rentButton;
    Ref<Button> rentWithGoldButton;
    Ref<Object> rentOfferRoot;  ///< shown with the rent buttons
    Ref<Object> rentedBadgeRoot;
    Ref<Label> rentRemainingText;
    Ref<Label> rentDailyLimitText;
    Ref<Label> rentGoldPriceText;
    std::vector<Ref<CarSelectionSlot>> carSelectionSlots;  ///< slot n shows car n

    void OnClickSelect();
    void OnClickNextOwned();
    void OnClickPreviousOwned();
    void OnClickThumbnail(int i) { OnClickCarThumbnail(i); }
    void OnClickCarThumbnail(int i);
    void OnClickBuy();
    void OnClickRent();
    void OnClickRentWithGold();

    void RefreshAll();

    /// Each opens the store: on the cars tab, or on the bundles tab for the car that is sold in a bundle.
    void GotoStore();
    void GotoBundleStore();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    Routine RefreshWhenReady();
    void RefreshRental(bool owned, int gold);

    Job startUp;
    double nextCountdown = 0;  ///< s of real time
};
