#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"

class Button;
class CarPlatesSystem;
class Label;
class Picture;
struct NumberPlatesSO;
struct PlateCatalogue;

/// A plate of the plates panel: its picture, and a tick, a lock or its price.
class PlateSlot : public Component {
public:
    Ref<Picture> plateBackground;
    Ref<Object> tick;
    Ref<Object> outline;
    Ref<Object> lockedOverlay;
    Ref<Object> priceObject;
    Ref<Label> priceText;
    Ref<Object> goldIcon;
    Ref<Object> coinIcon;

    const NumberPlatesSO* plate = nullptr;
    int index = -1;
    Ref<CarPlatesSystem> system;

    void Setup(const NumberPlatesSO& so, int plateIndex, CarPlatesSystem& panel);
    void RefreshState();
    void SetSelected(bool selected);
    void SetOwned(bool owned);
    void OnClick();
};

/// The large picture of the plate that is fitted or looked at.
class PlatePreview : public Component {
public:
    Ref<Picture> plateBackground;

    void Show(const NumberPlatesSO* so);
};

/// The plates panel: lists the plates for the car in use, shows a touched one on the car, sells plates for coins or
/// gold and fits each to one car. Leaving puts the fitted plate back on the car.
class CarPlatesSystem : public Component {
public:
    std::shared_ptr<const PlateCatalogue> allPlatesData;
    Template slotTemplate;  ///< a `PlateSlot`
    Ref<Object> plateContainer;
    Ref<Object> previewHolder;
    Ref<PlatePreview> previewPanel;
    Ref<Button> buyButton;
    Ref<Label> buyButtonLabel;
    Ref<Object> buyFromStoreButton;
    Ref<Object> LockedDefault_Info;
    Ref<Object> Ramadan_Info;
    Ref<Object> NotAvailable_info;
    Ref<Object> buyConfirmPanel;
    Ref<Object> buyConfirmCoinsText;
    Ref<Object> buyConfirmGoldText;

    void SpawnPlates();
    void RefreshForCurrentCar();
    void OnPlateSelected(int index, const NumberPlatesSO& so);
    void EquipPlate(int index, const NumberPlatesSO& so);
    void EquipEmptyPlate(int emptySlotIndex);
    void ShowPreview(int index, const NumberPlatesSO& so);
    void OpenBuyConfirmPanel();
    void Buy();
    void CloseBuyConfirmPanel();
    void TryBuyPlate(int index, int price, bool isGold);

    /// Owned, or made for the car in use.
    bool IsOwnedHere(int index, const NumberPlatesSO& so) const;
    int CurrentCar() const;
    PlateSlot* SlotOf(int index) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    void DeselectAll();
    void SelectEmptyPlateSlot();
    void RefreshPreviewButtons(int index, const NumberPlatesSO& so);

    std::vector<Ref<PlateSlot>> spawnedSlots;
    std::map<int, Ref<PlateSlot>> indexToSlot;
    int pendingBuyIndex = -1;
    int pendingBuyPrice = 0;
    bool pendingBuyIsGold = false;
};

/// The red plate style's two buttons.
class RedPlateUIController : public Component {
public:
    Ref<Button> noneButton;
    Ref<Button> activeButton;
    Ref<Object> noneOutline;
    Ref<Object> activeOutline;
    Ref<Object> sidePlateView;

    void ChangePlate(bool isActive);
    void LoadState();

private:
    void OnStart() override;
    void ShowOutlines(bool isActive);
};
