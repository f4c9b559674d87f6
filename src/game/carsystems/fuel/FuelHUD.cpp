/*
 * Shows the tank's level, warns when it runs low and offers ways on once it is dry. OnUpdate looks
 * for a tank, redraws the gauge and compares IsEmpty with wasEmpty, so the out-of-fuel panel opens
 * or closes once per change. The tank's events reach the same drawing code and also drive the
 * beep. The choices on the panel are button handlers, while the wait, the beep and the refuel lock
 * run as routines, which OnDisable stops.
 */
#include "game/carsystems/fuel/FuelHUD.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/carsystems/fuel/FuelSystem.h"
#include "game/carsystems/respawn/CarMatch.h"
#include "game/common/DriveSession.h"
#include "game/common/PlayMode.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/economy/wallet/Wallet.h"
#include "game/services/ads/AdRouter.h"

namespace {

/// Halves go to the even neighbour, as a gauge that flickers between two numbers would look broken.
int Rounded(float value) {
    // The limits keep the cast inside int and clear of INT_MIN, which marks a text not yet
    // written.
    return static_cast<int>(std::nearbyint(std::clamp(value, -1e9f, 1e9f)));
}

void Report(MissionType type) {
    if (const auto missions = MissionsHandler::TryGetExisting()) missions->UpdateProgress(type, 1);
}

bool Same(float a, float b) {
    // The floor lets two zeros count as the same: with a tolerance of 0 the strict comparison
    // would fail.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8.f * FLT_MIN);
    return std::abs(a - b) < tolerance;
}

}  // namespace

void FuelHUD::BindFuel(FuelSystem* tank) {
    // The same tank still goes on when it is not subscribed, as after a disable; null with nothing
    // bound has nothing to do.
    if (tank == fuelSystem.Get() && (subscribed || !tank)) return;
    UnbindFuel();
    fuelSystem = tank;
    // While the HUD is inactive the tank is only remembered, and OnEnable subscribes to it.
    if (!tank || !IsActiveAndEnabled()) return;
    Subscribe();
    UpdateFuelBarAndText(tank->CurrentLiters(), tank->Fraction());
}

// Drops the events but keeps fuelSystem, so OnEnable can subscribe to the same tank again.
void FuelHUD::UnbindFuel() {
    if (fuelSystem && subscribed) {
        fuelSystem->OnFuelChanged.Remove(*this);
        fuelSystem->OnLowFuel.Remove(*this);
        fuelSystem->OnLowFuelCleared.Remove(*this);
    }
    subscribed = false;
}

void FuelHUD::Subscribe() {
    fuelSystem->OnFuelChanged.Add(*this, &FuelHUD::HandleFuelChanged);
    fuelSystem->OnLowFuel.Add(*this, &FuelHUD::HandleLowFuel);
    fuelSystem->OnLowFuelCleared.Add(*this, &FuelHUD::HandleLowFuelCleared);
    subscribed = true;
    // The tank may have turned low before this, and its event would not be repeated, so the state
    // is read once here.
    lowFromEvent = fuelSystem->IsLowFuel();
}

void FuelHUD::OnCreate() {
    SetActive(outOfFuelParent, false);
    if (refuelButton) {
        refuelButton->SetVisible(showRefuelButton);
        refuelButton->onClick.Add(*this, &FuelHUD::OnRefuelPressed);
    }
    if (btnRespawn) btnRespawn->onClick.Add(*this, &FuelHUD::DoRespawn);
    if (btnWait) btnWait->onClick.Add(*this, &FuelHUD::DoWait);
    if (btnWatchAd) btnWatchAd->onClick.Add(*this, &FuelHUD::DoWatchAd);
    if (btnGarage) btnGarage->onClick.Add(*this, &FuelHUD::DoGotoGarage);
    ResolveRespawnPoint();
}

void FuelHUD::OnEnable() {
    // No reading can equal these values, so the first update after enabling writes the texts and
    // the bar.
    lastCurrentFuelText = lastTotalFuelText = INT_MIN;
    lastFuelFill = -1.f;
    // A cooldown cut short by OnDisable leaves the button locked; with no remembered state the
    // next update sets it anew.
    hasRefuelInteractable = false;
    if (fuelSystem && !subscribed) Subscribe();
}

void FuelHUD::OnDisable() {
    UnbindFuel();
    StopRoutines();
    // A stopped countdown does not reach its own closing lines, so the panels are put right here.
    EndWait();
}

void FuelHUD::OnUpdate() {
    if (!fuelSystem && autoBindFuel) BindFuel(FindPlayersTank());
    if (!fuelSystem) return;
    const FuelSystem& tank = *fuelSystem;
    const float capacity = tank.CapacityLiters() > 0.f ? tank.CapacityLiters() : 1.f;
    const float liters = tank.CurrentLiters();
    UpdateFuelBarAndText(liters, math::Clamp01(liters / capacity));

    // Either limit is enough. With the default shares and a 300 litre tank the event warns from 45
    // litres, well before the 10 litre threshold; with 50 litres the threshold comes first, as the
    // event waits for 7.5. A dry tank gets the panel instead of the pulse.
    const bool warn = ((liters > 0.f && liters <= lowFuelThresholdLiters) || lowFromEvent) && !tank.IsEmpty();
    // Pulses between 0.5 and 1, so the warning does not vanish between beats: a sine of -0.4 gives
    // 0.4 * 0.5 + 0.5 = 0.7.
    const float alpha =
        warn ? std::abs(std::sin(static_cast<float>(Time::Unscaled()) * pulseSpeed)) * 0.5f + 0.5f : 0.f;
    if (pulseGroup) pulseGroup->alpha = alpha;
    if (lowFuelHint) lowFuelHint->alpha = alpha;

    if (tank.IsEmpty() && !wasEmpty) {
        wasEmpty = true;
        ShowOutOfFuel();
    } else if (!tank.IsEmpty() && wasEmpty) {
        wasEmpty = false;
        HideOutOfFuel();
    }
}

void FuelHUD::ResolveRespawnPoint() {
    // A point that is already set wins over the tag.
    respawnAvailable = respawnPoint;
    if (!respawnAvailable && !respawnPointTag.empty()) {
        if (Object* found = scene::FindWithTag(respawnPointTag)) {
            respawnPoint = found;
            respawnAvailable = true;
        } else {
            Log::Warning("[FuelHUD] Respawn point tag '{}' not found. Respawn button disabled.", respawnPointTag);
        }
    }
    if (!respawnAvailable && btnRespawn) btnRespawn->SetVisible(false);
}

/// Another player's car in a room carries a tank too, so only the one this device drives will do.
FuelSystem* FuelHUD::FindPlayersTank() const {
    // The search goes from the nearest place to the widest: this object and its parents, the
    // session's car, objects tagged Player, then the whole scene.
    const auto usable = [](FuelSystem* tank) { return tank && tank->IsControlled() ? tank : nullptr; };
    if (FuelSystem* own = usable(GetObject().GetInParent<FuelSystem>())) return own;
    const DriveSession* session = DriveSession::Current();
    if (Object* sessionCar = session ? session->GetSpawnedCar() : nullptr) {
        if (FuelSystem* car = usable(sessionCar->GetInChildren<FuelSystem>())) return car;
    }
    for (Object* player : scene::FindAllWithTag("Player")) {
        if (FuelSystem* tagged = usable(player->GetInChildren<FuelSystem>())) return tagged;
    }
    for (FuelSystem* any : scene::FindAll<FuelSystem>()) {
        if (usable(any)) return any;
    }
    return nullptr;
}

void FuelHUD::HandleFuelChanged(float liters, float normalized) {
    UpdateFuelBarAndText(liters, math::Clamp01(normalized));
}

void FuelHUD::HandleLowFuel() {
    lowFromEvent = true;
    if (!refuelCooldownCR.IsRunning()) SetRefuelInteractable(true);
    if (!lowFuelBeep || !Get<AudioSource>()) return;
    // A repeat of the event must not leave two loops beeping at once.
    lowFuelBeepCR.Stop();
    lowFuelBeepCR = Start(BeepLoop());
}

void FuelHUD::HandleLowFuelCleared() {
    lowFromEvent = false;
    if (!refuelCooldownCR.IsRunning()) SetRefuelInteractable(true);
    lowFuelBeepCR.Stop();
}

void FuelHUD::UpdateFuelBarAndText(float liters, float normalized) {
    const float share = math::Clamp01(normalized);
    // This runs each frame as well as on events, so the bar and the texts are written only when
    // they differ from the last call.
    if (fuelFill && !Same(share, lastFuelFill)) fuelFill->fillAmount = share;
    lastFuelFill = share;
    if (fuelSystem) {
        const int total = Rounded(fuelSystem->CapacityLiters());
        if (totalFuelText && total != lastTotalFuelText) totalFuelText->SetText(std::to_string(total));
        lastTotalFuelText = total;
    }
    const int current = Rounded(liters);
    if (currentFuelText && current != lastCurrentFuelText) currentFuelText->SetText(std::to_string(current));
    lastCurrentFuelText = current;

    // A tank counts as full from 99.9 %: 99.9 of 100 litres already locks the button.
    const bool interactable = share < 0.999f && !refuelCooldownCR.IsRunning();
    if (refuelButton && (!hasRefuelInteractable || interactable != lastRefuelInteractable)) {
        SetRefuelInteractable(interactable);
    }
}

void FuelHUD::SetRefuelInteractable(bool on) {
    if (!refuelButton) return;
    refuelButton->interactable = on;
    hasRefuelInteractable = true;
    // UpdateFuelBarAndText compares with this and would miss a switch made on the button directly.
    lastRefuelInteractable = on;
}

void FuelHUD::ShowOutOfFuel() {
    SetActive(outOfFuelParent, true);
    SetActive(outOfFuelPanel, true);
    waitCR.Stop();
    SetActive(waitPanel, false);
    if (btnRespawn) btnRespawn->SetVisible(respawnPoint.Get() != nullptr);
    if (btnWait) btnWait->SetVisible(true);
    // DoWatchAd may have hidden this button, so each new dry spell offers it again.
    if (btnWatchAd) btnWatchAd->SetVisible(true);
    if (refuelButton) refuelButton->SetVisible(showRefuelButton);
    Report(MissionType::Fuel);
}

void FuelHUD::HideOutOfFuel() {
    SetActive(outOfFuelParent, false);
    waitCR.Stop();
    SetActive(waitPanel, false);
}

void FuelHUD::EndWait() {
    waitCR.Stop();
    SetActive(waitPanel, false);
    // The choices come back only while the dry panel is still open; after HideOutOfFuel they are
    // left as they are.
    const bool dry = fuelSystem && fuelSystem->IsEmpty() && outOfFuelParent && outOfFuelParent->IsActiveSelf();
    if (dry) SetActive(outOfFuelPanel, true);
}

void FuelHUD::DoRespawn() {
    if (!fuelSystem || !respawnPoint) return;
    const Wallet::Amount price = Wallet::Charge(Wallet::Stat::Gold, respawnGoldCost);
    // An early test that spends nothing; the gold goes only at Apply, once something that can move
    // the car is found.
    if (Wallet::Check({price}) != Wallet::Refusal::None) return;
    DriveSession* session = DriveSession::Current();
    CarMatch* match = session ? nullptr : CarMatch::Current();
    // The gold buys the move, so nothing is charged where no session can make it.
    if (!session && !match) return Log::Warning("[FuelHUD] No gameplay manager found for respawn.");
    // The respawn leaves the gold to the data store's next save.
    if (!Wallet::Apply({price}, {.countsGoldSpent = true})) return;
    if (session) {
        session->SpawnCar(respawnPoint);
    } else {
        match->SpawnCar(respawnPoint);
    }
    HideOutOfFuel();
}

void FuelHUD::DoWait() {
    // A second press would start another countdown beside the first, so it is ignored.
    if (!waitCR.IsRunning()) waitCR = Start(WaitCountdown());
}

void FuelHUD::DoWatchAd() {
    const auto router = SKV::Ads::AdRouter::Instance();
    if (!router || !router->IsRewardedAvailable()) {
        if (btnWatchAd) btnWatchAd->SetVisible(false);
        return;
    }
    router->ShowRewarded(*this, [this](bool earned) {
        // Without a reward nothing changes, and the other choices stay open.
        if (!earned) return;
        // The result may come long after the press, so the tank is checked again.
        if (fuelSystem) fuelSystem->RefuelFull();
        HideOutOfFuel();
        if (btnWatchAd) btnWatchAd->SetVisible(false);
    });
}

void FuelHUD::DoGotoGarage() {
    if (*PlayMode::isTireChallenge) {
        // The match ends as its clock would end it, with the results, which lead to the garage.
        CarMatch* match = CarMatch::Current();
        if (!match) return;
        HideOutOfFuel();
        return match->EndMatchNow();
    }
    // Outside the tire challenge only solo and traffic lead to the garage from here; in other
    // modes the press does nothing.
    if (!*PlayMode::isSolo && !*PlayMode::isTraffic) return;
    const DriveSession* session = DriveSession::Current();
    if (DriveMenu* menu = session ? session->Menu() : nullptr) menu->LeaveRoom();
}

void FuelHUD::OnRefuelPressed() {
    if (refuelCooldownCR.IsRunning() || !fuelSystem) return;
    fuelSystem->RefuelFull();
    auto* speaker = Get<AudioSource>();
    if (refuelSfx && speaker) speaker->PlayOneShot(refuelSfx);
    Report(MissionType::Refueling);
    // Without a button there is nothing to lock, so no cooldown starts and the next call refuels
    // at once.
    if (!refuelButton) return;
    SetRefuelInteractable(false);
    refuelCooldownCR = Start(RefuelCooldown());
}

Routine FuelHUD::BeepLoop() {
    // The loop has no end of its own: HandleLowFuelCleared, a new OnLowFuel or OnDisable stops it.
    // The first beep comes at once.
    while (true) {
        if (auto* speaker = Get<AudioSource>()) speaker->PlayOneShot(lowFuelBeep);
        co_await Seconds(lowFuelBeepInterval);
    }
}

Routine FuelHUD::RefuelCooldown() {
    co_await Seconds(refuelCooldown);
    // The handle is dropped before the button is set, so whatever asks from then on finds no
    // cooldown.
    refuelCooldownCR = {};
    // A full tank leaves nothing to refill.
    SetRefuelInteractable(!fuelSystem || fuelSystem->Fraction() < 0.999f);
}

Routine FuelHUD::WaitCountdown() {
    SetActive(waitPanel, true);
    SetActive(outOfFuelPanel, false);
    // The time left is rounded up for display: 9.2 shows 10, and 0 is never shown. A tank filled
    // some other way ends the wait early.
    for (float left = waitSeconds; left > 0.f; left -= Time::UnscaledDelta()) {
        if (!fuelSystem || !fuelSystem->IsEmpty()) break;
        // An English text, so it reads left to right in Arabic too.
        LocaleFontSwitcher::ApplyLeftToRightText(waitText, fmt::format("Wait {}s…", static_cast<int>(std::ceil(left))));
        co_await NextFrame();
    }
    // Checked again because RefuelHalf sets the level to half, which would take fuel from a tank
    // filled in the meantime.
    if (fuelSystem && fuelSystem->IsEmpty()) fuelSystem->RefuelHalf();
    // Not through HideOutOfFuel, which would stop this very routine.
    SetActive(waitPanel, false);
    SetActive(outOfFuelParent, false);
}
