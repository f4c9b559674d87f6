/*
 * Holds one text decal for each car; a new entry has white letters and a red background that is
 * switched off.
 */
#pragma once

#include <string>

#include "game/playerdata/records/PerCarList.h"

/// The text that a player wrote on one car.
struct CustomDecalsEntry {
    // `PerCarList::GetCar` searches by this member and sets it with a designated initializer, so
    // the struct has to stay an aggregate: a declared constructor would stop that from compiling.
    int carId = 0;
    std::string text;
    std::string colorHex = "FFFFFF";
    bool isBold = false;
    bool isItalic = false;
    bool isUnderline = false;
    float characterSpacing = 11.f;
    float lineSpacing = 9.f;
    float fontSize = 200.f;
    bool bgEnabled = false;
    std::string bgColorHex = "CC0000";

    static void Fields(auto& self, auto&& field) {
        field("carId", self.carId);
        field("text", self.text);
        field("colorHex", self.colorHex);
        field("isBold", self.isBold);
        field("isItalic", self.isItalic);
        field("isUnderline", self.isUnderline);
        field("characterSpacing", self.characterSpacing);
        field("lineSpacing", self.lineSpacing);
        field("fontSize", self.fontSize);
        field("bgEnabled", self.bgEnabled);
        field("bgColorHex", self.bgColorHex);
    }
};

struct CustomDecalsData : PerCarList<CustomDecalsEntry> {};
