#pragma once

class GameNetworkManager;
class Object;
class TireExplosionChallenge;
struct HudSlots;

/// The tire challenge's part of the driving HUD: the countdown and the clock, the rear tyres' bars, the multiplier, the
/// guide to the nearest station, the rank and score, the combo banner, the popups and the instructions. The widgets go
/// under the challenge root of `slots`; the components that drive them stay on `holder`.
void BuildChallengeHud(Object& holder, const HudSlots& slots, GameNetworkManager& match,
                       TireExplosionChallenge& challenge);

/// The note that a tyre bay has fitted new tyres, where the guide to the bays shows while they are worn.
Object& BuildTyresFittedNote(Object& canvas);
