#pragma once

/// The main menu: the showroom, and every screen that is not part of a drive.
void BuildGarageScene();
