#pragma once

struct GarageLayout;

/// The cars: the showroom's controller, its screen with the row of cars, the stats panel and the orbit camera.
void BuildShowroomScreen(GarageLayout& garage);
