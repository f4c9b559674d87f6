/*
 * Searches the families of things by exact name, in a fixed order, so the first match wins over
 * later duplicates.
 */
#include "content/maps/things/Thing.h"

#include <algorithm>

namespace maps {

const Thing* Thing::Named(std::string_view name) {
    for (const auto& family : {Nature(), StreetFurniture(), Houses(), Industry(), Landmarks()}) {
        const auto thing = std::ranges::find(family, name, &Thing::name);
        if (thing != family.end()) return &*thing;
    }
    return nullptr;
}

}  // namespace maps
