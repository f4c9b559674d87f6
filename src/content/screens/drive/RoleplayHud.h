#pragma once

class Object;
struct DriveScene;

/// The referee of a roleplay scene, and the roleplay HUD beside the driving HUD.
void BuildRoleplayHud(const DriveScene& drive);

/// The siren and the loudhailer's two buttons in the car, which show for a police car or a police player.
void BuildPoliceControls(Object& inCar);
