#pragma once

#include "engine/ui/Sprite.h"

/// The signs of the currencies and of experience, the same on every screen. They bring their own colours.
namespace currency {

inline Sprite Coins() {
    return Sprite::Icon("monetization_on", Color::Hex(0xC9D6E6));
}

inline Sprite Gold() {
    return Sprite::Icon("diamond", Color::Hex(0xFFC83D));
}

inline Sprite Keys() {
    return Sprite::Icon("vpn_key", Color::Hex(0x5AC8FA));
}

inline Sprite Xp() {
    return Sprite::Icon("stars", Color::Hex(0x3DDC84));
}

}  // namespace currency
