#pragma once

struct GarageLayout;

/// The store: its menu button, its page and tabs, the crate popup, and the offer banner in the main menu's footer.
void BuildStore(GarageLayout& garage);
