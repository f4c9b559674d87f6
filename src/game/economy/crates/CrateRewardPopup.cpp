/*
 * Fills the reward popup from a clean state: everything is switched off and the top bar hidden,
 * then the lines that apply are switched on, and the popup itself comes last. Each kind of reward
 * has a picture and a label, which are shown and hidden together. The top bar returns through
 * `Close`, or at once when a summary has nothing to show.
 */
#include "game/economy/crates/CrateRewardPopup.h"

#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/economy/wallet/TopBarHUD.h"

void CrateRewardPopup::ShowCoinsReward(int amount) {
    ShowSingle(coinsImg, coinsTxt, amount);
}

void CrateRewardPopup::ShowGoldReward(int amount) {
    ShowSingle(goldsImg, goldsTxt, amount);
}

void CrateRewardPopup::ShowKeyReward(int amount) {
    ShowSingle(keysImg, keysTxt, amount);
}

void CrateRewardPopup::ShowCarReward(int amount) {
    ShowSingle(carsImg, carsTxt, amount);
}

// Clearing first removes the lines of an earlier crate. An amount of 0 is shown here, whereas the
// summary leaves it out.
void CrateRewardPopup::ShowSingle(Object* image, Label* text, int amount) {
    OffAll();
    ShowLine(image, text, amount);
    SetActive(popup, true);
}

void CrateRewardPopup::ShowBatchSummary(int totalCoins, int totalGold, int totalKeys, int totalCars) {
    OffAll();
    bool any = false;
    // `|=` does not short-circuit, so each line is still shown after an earlier one has set `any`.
    if (totalCoins > 0) any |= ShowLine(coinsImg, coinsTxt, totalCoins);
    if (totalGold > 0) any |= ShowLine(goldsImg, goldsTxt, totalGold);
    if (totalKeys > 0) any |= ShowLine(keysImg, keysTxt, totalKeys);
    if (totalCars > 0) any |= ShowLine(carsImg, carsTxt, totalCars);
    if (any) return SetActive(popup, true);
    // Nothing to show: the popup stays closed, so the top bar that it hid comes back at once.
    if (topBarHUD) topBarHUD->ShowHUD();
}

// Hides the top bar as well, so whoever calls this must see to it that the bar is shown again.
void CrateRewardPopup::OffAll() {
    if (topBarHUD) topBarHUD->HideHUD();
    for (Object* image : {coinsImg.Get(), goldsImg.Get(), keysImg.Get(), carsImg.Get()}) SetActive(image, false);
    for (Label* text : {coinsTxt.Get(), goldsTxt.Get(), keysTxt.Get(), carsTxt.Get()})
        if (text) SetActive(&text->GetObject(), false);
}

void CrateRewardPopup::Close() {
    SetActive(popup, false);
    if (topBarHUD) topBarHUD->ShowHUD();
}

bool CrateRewardPopup::ShowLine(Object* image, Label* text, int amount) {
    SetActive(image, true);
    if (text) {
        text->SetText(Format::Grouped(amount));
        SetActive(&text->GetObject(), true);
    }
    // True even without a label, so the summary still opens the popup for the picture.
    return true;
}
