#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

/// Every sound of the game but the engines'. Each call returns the same clip.
namespace sounds {

AudioClipPtr Click();
AudioClipPtr PanelMove();
AudioClipPtr Beep();
AudioClipPtr Refuel();
AudioClipPtr NearMiss();
AudioClipPtr MultiplierStep();
AudioClipPtr Bonus();
AudioClipPtr ComboMilestone();
/// Over the tyre burst, when a pop scores.
AudioClipPtr PopAccent();
/// Quiet, for each hit point that a tyre wears off.
AudioClipPtr DamageTick();

/// Loops.
AudioClipPtr SkidAsphalt();
AudioClipPtr SkidSand();
/// The tyres' squeal alone, without the scrub.
AudioClipPtr TyreSqueal();
AudioClipPtr RimGrind();
AudioClipPtr Nitro();
AudioClipPtr TurboSpool();
AudioClipPtr Siren();
AudioClipPtr GarageMusic();

AudioClipPtr BlowOff();
AudioClipPtr Backfire();
AudioClipPtr TireBurst();
AudioClipPtr LightHit();
AudioClipPtr HeavyHit();
AudioClipPtr Crash();
std::vector<AudioClipPtr> CarHits();

/// A police car's loudhailer: the stop order and the warning, spoken in the player's language, or as blares where
/// the speech synthesiser is missing.
AudioClipPtr StopOrder();
AudioClipPtr PoliceWarning();
AudioClipPtr StopOrderTone();
AudioClipPtr PoliceWarningTone();

/// `text` spoken in the voice of `language` ("en" or "ar") through a loudhailer. Null when the synthesiser fails.
AudioClipPtr Spoken(const std::string& name, const std::string& text, const std::string& language);

}  // namespace sounds
