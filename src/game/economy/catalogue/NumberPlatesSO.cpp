/*
 * Looks plates up in the catalogue, rewrites digits for Arabic text and decides whether a plate
 * may go on a car.
 */
#include "game/economy/catalogue/NumberPlatesSO.h"

#include <algorithm>

int PlateCatalogue::IndexOf(const NumberPlatesSO* plate) const {
    // Compares addresses, not contents, so an equal copy of a plate gives -1.
    const auto found = std::ranges::find_if(plates, [&](const auto& each) { return each.get() == plate; });
    return found == plates.end() ? -1 : static_cast<int>(found - plates.begin());
}

std::string ArabicDigits(std::string_view latin) {
    std::string arabic;
    for (char c : latin) {
        if (c < '0' || c > '9') {
            arabic += c;
            continue;
        }
        // U+0660 + d in UTF-8: D9 A0 + d.
        arabic += static_cast<char>(0xD9);
        // '7' becomes D9 A7.
        arabic += static_cast<char>(0xA0 + (c - '0'));
    }
    return arabic;
}

bool OwnsPlate(const std::vector<int>& owned, int index, const NumberPlatesSO& plate, int car) {
    // A plate made for this car needs no entry in `owned`.
    return plate.IsFor(car) || std::ranges::find(owned, index) != owned.end();
}
