#pragma once

struct GarageLayout;

/// The popup that offers the day's free rental on a clear main menu. After the panels that it waits for.
void BuildRentPopup(GarageLayout& garage);
