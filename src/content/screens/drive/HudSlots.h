#pragma once

#include "engine/core/Ref.h"

class ModeUIManager;
class Object;

/// Where other features put their parts of the free-roam HUD. All of it is inactive while the game is paused and during
/// a replay or a drone flight, so the components behind the widgets belong elsewhere.
struct HudSlots {
    /// Has the roots of the play modes, each as large as the screen, and the buttons for leaving and entering the car.
    Ref<ModeUIManager> modes;
    /// These three are hidden on foot.
    Ref<Object> inCar;       ///< as large as the screen
    Ref<Object> carActions;  ///< a row of round buttons below the minimap
    Ref<Object> gauges;      ///< a column above the dial, and as wide
    /// As large as the screen, and shown by the player's setting for drift points.
    Ref<Object> driftPoints;
};
