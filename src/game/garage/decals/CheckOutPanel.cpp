/*
 * Presents the editor's unpaid stickers as priced rows, takes payment in two steps, and keeps the
 * strip of the car's stickers current. The editor hands in three parallel lists; the panel's Setup
 * turns them into rows and totals, Buy swaps the checkout for the confirmation, and only
 * OnConfirmationBuy touches the wallet. Removals and the finished purchase go back as EventHandler
 * events, which the editor answers by changing the car's record or its queue. OnDecalApplied makes
 * the footer rebuild itself from the record, so the footer keeps no list of its own.
 */
#include "game/garage/decals/CheckOutPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/economy/wallet/Wallet.h"
#include "game/garage/decals/DecalsTextureHolder.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/services/analytics/GameTelemetryTracker.h"

namespace {

void FadeIn(const Ref<CanvasGroup>& group, bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.f : 0.f;
    // A faded editor behind the checkout takes no touches.
    group->interactable = shown;
    group->blocksPointer = shown;
}

Sprite Icon(int decalIndex) {
    const DecalsTextureHolder* library = DecalsTextureHolder::TryGetExisting();
    std::shared_ptr<Texture> texture = library ? library->GetDecalSprite(decalIndex) : nullptr;
    return Sprite(std::move(texture), "decal " + std::to_string(decalIndex));
}

}  // namespace

// Bars.

void CheckOutBar::Setup(DecalType type, int slotIndex, int decalIndex) {
    _slotIndex = slotIndex;
    _decalIndex = decalIndex;
    GetObject().SetActive(true);
    const DecalPricing price = DecalPricingHandler::GetPrice(type);
    if (priceText) priceText->SetText(std::to_string(price.pricing));
    if (currencyIcon) currencyIcon->sprite = price.isGold ? goldIcon : coinIcon;
    if (icon) icon->sprite = Icon(decalIndex);
}

void CheckOutBar::RemoveDecal() {
    // The editor edits the car's list and then calls the panel's Setup again, which rebuilds the
    // rows, so this row changes nothing itself.
    EventHandler::OnRemoveDecal.Raise(_slotIndex, _decalIndex);
}

// The checkout.

bool CheckOutPanel::IsOpen() const {
    return panel && panel->IsActiveSelf();
}

void CheckOutPanel::ShowPanel(bool shown) {
    SetActive(panel, shown);
}

// Coins and gold are checked apart: 500 spare coins do not make up for one missing gold. Without a
// player record nothing can be paid.
bool CheckOutPanel::CanPay() const {
    const PlayerData* player = SavedData::TryGetPlayerData();
    return player && player->coins >= _silverPrice && player->gold >= _goldPrice;
}

void CheckOutPanel::Setup(const std::vector<DecalType>& decalTypes, const std::vector<int>& decalIndices,
                          const std::vector<int>& slotIndices) {
    _silverPrice = 0;
    _goldPrice = 0;
    _decalCount = static_cast<int>(decalIndices.size());
    for (const Ref<CheckOutBar>& bar : allCheckOutBars) {
        if (bar) bar->GetObject().SetActive(false);
    }
    ShowPanel(true);
    const size_t shown = std::min({decalTypes.size(), decalIndices.size(), slotIndices.size()});
    for (size_t i = 0; i < shown; ++i) {
        if (i < allCheckOutBars.size() && allCheckOutBars[i])
            allCheckOutBars[i]->Setup(decalTypes[i], slotIndices[i], decalIndices[i]);
        // Stickers beyond the last row have no line of their own but still count in the totals:
        // with three rows and five stickers, all five are charged.
        const DecalPricing price = DecalPricingHandler::GetPrice(decalTypes[i]);
        (price.isGold ? _goldPrice : _silverPrice) += price.pricing;
    }
    const bool canPay = CanPay();
    SetActive(notEnoughCoins, !canPay);
    if (buyButton) buyButton->interactable = canPay && _decalCount > 0;
    if (silverPriceText) silverPriceText->SetText(std::to_string(_silverPrice));
    if (goldPriceText) goldPriceText->SetText(std::to_string(_goldPrice));
}

void CheckOutPanel::Buy() {
    if (confirmationPanelCoinText) confirmationPanelCoinText->SetText(std::to_string(_silverPrice));
    if (confirmationPanelGoldText) confirmationPanelGoldText->SetText(std::to_string(_goldPrice));
    SetActive(confirmationPanel, true);
    ShowPanel(false);
}

void CheckOutPanel::OnConfirmationBuy() {
    // The record may have changed under the open checkout; a balance must never go below zero.
    const bool paid = Wallet::Apply(
        {Wallet::Charge(Wallet::Stat::Coins, _silverPrice), Wallet::Charge(Wallet::Stat::Gold, _goldPrice)},
        {.announces = false});
    // A refused payment leaves the stickers queued and brings the checkout back with its buy
    // button off until the next Setup works it out again.
    if (!paid) {
        Log::Warning("[CheckOutPanel] Not enough coins or gold for the stickers.");
        SetActive(confirmationPanel, false);
        ShowPanel(true);
        SetActive(notEnoughCoins, true);
        if (buyButton) buyButton->interactable = false;
        return;
    }
    const DataHandler* store = DataHandler::TryGetExisting();
    GameTelemetryTracker::Instance()->TrackDecalsPurchased(store ? store->inGameData->CurrentCar : -1, _decalCount,
                                                           _silverPrice, _goldPrice);
    if (DataHandler* saver = DataHandler::TryGetExisting()) saver->SaveData(true);
    SetActive(confirmationPanel, false);
    ShowPanel(false);
    FadeIn(decalsPanelGroup, true);
    // The editor empties its queue on this event. Until then the stickers count as unpaid and
    // would come off the car when the editor closes.
    EventHandler::OnDecalsBought.Raise();
}

void CheckOutPanel::OnConfirmationCancel() {
    SetActive(confirmationPanel, false);
    ShowPanel(true);
}

// The stickers stay queued: closing only hides the checkout and gives the editor its touches back.
void CheckOutPanel::Close() {
    for (const Ref<CheckOutBar>& bar : allCheckOutBars) {
        if (bar) bar->GetObject().SetActive(false);
    }
    ShowPanel(false);
    SetActive(confirmationPanel, false);
    FadeIn(decalsPanelGroup, true);
}

// The footer.

void DecalFooterSlot::Setup(int decalIndex, const Sprite& sprite) {
    _decalIndex = decalIndex;
    SetActive(filled, true);
    if (icon) icon->sprite = sprite;
    SetActive(deleteButton, decalIndex != -1);
}

void DecalFooterSlot::ResetDecal() {
    _decalIndex = -1;
    SetActive(filled, false);
    SetActive(deleteButton, false);
}

void DecalFooterSlot::DeleteDecal() {
    ResetDecal();
    // The slot's place among its siblings is taken as the sticker's place in the car's list, so
    // the slot objects must stand in the order of allDecalFooterSlots, with no other child before
    // them. Passing -1 for the picture is enough, since the editor looks the index up itself.
    const int position = GetObject().SiblingIndex();
    Log::Info("sibb {}", position);
    EventHandler::OnRemoveDecal.Raise(position, -1);
}

void DecalFooter::OnEnable() {
    EventHandler::OnDecalApplied.Add(*this, [this] { UpdateFooterSlots(); });
    // The stickers may have changed while the footer was disabled and not listening.
    UpdateFooterSlots();
}

void DecalFooter::OnDisable() {
    EventHandler::OnDecalApplied.Remove(*this);
}

void DecalFooter::UpdateFooterSlots() {
    const PlayerData* player = SavedData::TryGetPlayerData();
    const DataHandler* store = DataHandler::TryGetExisting();
    const std::vector<DecalClass> decals =
        player && store ? player->carDecals.GetValue(store->inGameData->CurrentCar) : std::vector<DecalClass>{};
    if (decalCountText) decalCountText->SetText(fmt::format("<color=#FF9E00>{0}</color> / 10", decals.size()));
    // Each slot is emptied first, so that a list gone from four stickers to three leaves no old
    // picture in the fourth slot.
    for (const Ref<DecalFooterSlot>& slot : allDecalFooterSlots) {
        if (slot) slot->ResetDecal();
    }
    for (size_t i = 0; i < std::min(decals.size(), allDecalFooterSlots.size()); ++i) {
        if (allDecalFooterSlots[i]) allDecalFooterSlots[i]->Setup(decals[i].decalIndex, Icon(decals[i].decalIndex));
    }
    SetActive(resetButton, !decals.empty());
}
