#pragma once

class Box;
struct GarageLayout;

/// The Ramadan calendar page of the rewards window, in `page`, and its manager, which lies outside the window so that
/// it can open it.
void BuildRamadanPage(Box& page, GarageLayout& garage);
