#pragma once

#include <limits>

#include "engine/scene/Component.h"

class Label;

/// The garage's top bar. Coins, gold and keys follow the wallet and the record by themselves; XP changes only when it
/// is set.
class TopBarHUD : public Component {
public:
    Ref<Label> xp;
    Ref<Label> cash;
    Ref<Label> gold;
    Ref<Label> keys;
    Ref<Object> hudParent;

    /// The live bar, or null.
    static TopBarHUD* I();

    /// These do nothing without a live bar.
    static void SetXP(int64_t value) { Write(&TopBarHUD::xp, value); }
    static void SetCash(int64_t value) { Write(&TopBarHUD::cash, value); }
    static void SetGold(int64_t value) { Write(&TopBarHUD::gold, value); }
    static void SetKeys(int64_t value) { Write(&TopBarHUD::keys, value); }

    /// 1500 gives "1.5K"; also "M" and "B".
    static std::string Abbrev(int64_t value);

    void Init(int64_t xpValue, int64_t coins, int64_t goldValue, int64_t keysValue);
    void HideHUD();
    void ShowHUD();

    /// Before the hub, which fills the bar as it is created.
    int Priority() const override { return -100; }

private:
    static constexpr int64_t kNeverWritten = std::numeric_limits<int64_t>::min();

    static void Write(Ref<Label> TopBarHUD::* label, int64_t value);

    void OnCreate() override;
    void OnLateUpdate() override;
    void FollowBalances();

    int64_t lastCash = kNeverWritten;
    int64_t lastGold = kNeverWritten;
    int64_t lastKeys = kNeverWritten;
};
