#pragma once

#include "engine/ui/Sprite.h"

/// The store's pictures, painted at first use.
namespace store_art {

/// A heap of gold gems, for the offer banner.
Sprite GoldOffer();

/// A closed crate in its glow, for the offer banner.
Sprite CrateOffer();

/// The crate alone, on nothing: for crate items and the crate popup.
Sprite Crate();

}  // namespace store_art
