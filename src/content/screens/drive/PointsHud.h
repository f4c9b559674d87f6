#pragma once

struct DriveScene;

/// The drive's points on the free-roam HUD: the total and the clock at the top, the combo counter below them and the
/// bonus popups under that, all in the slot that the drift-points setting shows. The speed cameras' flash lies over the
/// whole screen on a canvas of its own, so that it is there while the HUD is hidden.
void BuildPointsHud(const DriveScene& drive);
