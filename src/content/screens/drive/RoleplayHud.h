#pragma once

struct DriveScene;

/// The referee of a roleplay scene, the roleplay HUD beside the driving HUD, and the police controls in the car.
void BuildRoleplayHud(const DriveScene& drive);
