#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/garage/decals/DecalSelectManager.h"

/// One unpaid sticker in the checkout, with its price and a button that takes it off the car.
class CheckOutBar : public Component {
public:
    Ref<Label> priceText;
    Ref<Picture> icon;
    Ref<Picture> currencyIcon;
    Sprite coinIcon;
    Sprite goldIcon;

    void Setup(DecalType type, int slotIndex, int decalIndex);
    void RemoveDecal();

    int SlotIndex() const { return _slotIndex; }

private:
    int _slotIndex = -1;
    int _decalIndex = -1;
};

/// Lists the unpaid stickers with their totals, and charges them after a confirmation.
class CheckOutPanel : public Component {
public:
    std::vector<Ref<CheckOutBar>> allCheckOutBars;
    Ref<Label> silverPriceText;
    Ref<Label> goldPriceText;
    Ref<Object> notEnoughCoins;
    Ref<Button> buyButton;
    Ref<CanvasGroup> decalsPanelGroup;
    Ref<Label> confirmationPanelCoinText;
    Ref<Label> confirmationPanelGoldText;
    Ref<Object> confirmationPanel;
    /// The object that shows; this component may sit on it.
    Ref<Object> panel;

    void Setup(const std::vector<DecalType>& decalTypes, const std::vector<int>& decalIndices,
               const std::vector<int>& slotIndices);
    void Buy();
    void OnConfirmationBuy();
    void OnConfirmationCancel();
    void Close();

    bool IsOpen() const;
    int CoinTotal() const { return _silverPrice; }
    int GoldTotal() const { return _goldPrice; }

private:
    bool CanPay() const;
    void ShowPanel(bool shown);

    int _silverPrice = 0;
    int _goldPrice = 0;
    int _decalCount = 0;
};

/// The car's stickers at the foot of the editor, each with a delete button.
class DecalFooterSlot : public Component {
public:
    Ref<Picture> icon;
    Ref<Button> button;
    Ref<Object> deleteButton;
    Ref<Object> filled;  ///< the first child, shown while the slot holds a sticker

    void Setup(int decalIndex, const Sprite& sprite);
    void ResetDecal();
    void DeleteDecal();

    int DecalIndex() const { return _decalIndex; }

private:
    int _decalIndex = -1;
};

class DecalFooter : public Component {
public:
    std::vector<Ref<DecalFooterSlot>> allDecalFooterSlots;
    Ref<Label> decalCountText;
    Ref<Object> resetButton;

    void UpdateFooterSlots();

private:
    void OnEnable() override;
    void OnDisable() override;
};
