#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "game/garage/rims/RimUIButton.h"

class Button;
class Camera;
class Label;
class Picture;
class RimApplier;

/// The rims panel: lists the rims that fit the car in use by category, shows a touched one on the car, selects an owned
/// one and sells the others for coins or gold. Leaving puts the saved rim back on the car.
class RimUIController : public Component {
public:
    std::vector<Ref<RimUIButton>> allRims;
    std::vector<RimCategoryContainer> categories;
    Ref<Button> buyButton;
    Ref<RimUIButton> currentSelectedRim;

    Ref<Object> UnlockConfirmPopup;
    Ref<Picture> p_ConfirmItemIcon;
    Ref<Picture> p_ConfirmCurrencyIcon;
    Ref<Label> p_priceTxt;
    Sprite goldIcon;
    Sprite coinIcon;
    Ref<Object> confirmPopup;

    /// The garage's camera, and the one close on a front wheel that takes over while the panel shows.
    Ref<Camera> mainCam;
    Ref<Camera> RimCam;

    void BuildUI(int currentCarId);
    void RefreshUI();
    void OnRimClicked(RimUIButton& rim);
    bool CanBePurchaseAble() const;
    void BuyBtn();
    void ShowCinfirmPopup(RimUIButton& rimUIButton);
    void BuyRim();
    void CancelPurchase();
    void BackFromRim();

    /// "gold", "coins", or "unknown" for no rim.
    static std::string_view GetRimCurrencyType(const RimUIButton* rim);

private:
    void OnEnable() override;
    void OnDisable() override;

    static int CurrentCar();
    static RimApplier* SceneRims();
};
