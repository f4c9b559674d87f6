#pragma once

struct DriveScene;

/// Makes a free-roam map pay for driving: the points service with its sounds, working speed cameras, props that can
/// be knocked over, and the points on the HUD. The detectors come with the player's car.
void BuildStreetScoring(const DriveScene& drive);

/// The points service and the points on the HUD alone.
void BuildPointsScoring(const DriveScene& drive);
