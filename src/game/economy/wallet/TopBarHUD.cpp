/*
 * Writes balances to the labels of one live bar, the first created; a later one destroys itself.
 * The wallet's event and the late update both lead to the same comparison with the balances last
 * seen, so a label is rewritten only when its number changes. The static setters skip that
 * comparison and write at once.
 */
#include "game/economy/wallet/TopBarHUD.h"

#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/economy/wallet/Wallet.h"
#include "game/playerdata/SavedData.h"

namespace {

Ref<TopBarHUD> instance;

}  // namespace

TopBarHUD* TopBarHUD::I() {
    return instance;
}

std::string TopBarHUD::Abbrev(int64_t value) {
    constexpr std::pair<int64_t, const char*> kSteps[] = {{1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}};
    // The largest unit comes first, so 2,000,000 stops at "M" and never reaches "K". 999 and
    // negative values match no unit and are written in full.
    for (const auto& [unit, suffix] : kSteps) {
        if (value >= unit) return Format::Trimmed(static_cast<double>(value) / static_cast<double>(unit)) + suffix;
    }
    return Format::Grouped(value);
}

void TopBarHUD::Init(int64_t xpValue, int64_t coins, int64_t goldValue, int64_t keysValue) {
    SetXP(xpValue);
    SetCash(coins);
    SetGold(goldValue);
    SetKeys(keysValue);
}

void TopBarHUD::HideHUD() {
    SetActive(hudParent, false);
}

void TopBarHUD::ShowHUD() {
    SetActive(hudParent, true);
}

void TopBarHUD::Write(Ref<Label> TopBarHUD::* label, int64_t value) {
    if (instance && (*instance).*label) ((*instance).*label)->SetText(Abbrev(value));
}

void TopBarHUD::OnCreate() {
    if (instance) return GetObject().Destroy();
    instance = this;
    Wallet::OnBalancesChanged.Add(*this, &TopBarHUD::FollowBalances);
}

// The wallet's changes show at once; the look after every frame catches a record that was replaced or loaded.
void TopBarHUD::OnLateUpdate() {
    FollowBalances();
}

void TopBarHUD::FollowBalances() {
    const PlayerData* player = SavedData::TryGetPlayerData();
    if (!player) return;
    // `std::exchange` stores the new balance and returns the old. The first look compares with
    // `kNeverWritten`, so a balance of 0 is written too.
    if (std::exchange(lastGold, player->gold) != player->gold) SetGold(player->gold);
    if (std::exchange(lastKeys, player->keys) != player->keys) SetKeys(player->keys);
    if (std::exchange(lastCash, player->coins) != player->coins) SetCash(player->coins);
}
