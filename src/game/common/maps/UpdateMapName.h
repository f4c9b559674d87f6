#pragma once

#include "engine/ui/Label.h"
#include "game/common/maps/MapNames.h"

/// Shows the chosen map's name on the room screens.
class UpdateMapName : public Component {
public:
    Ref<Label> mapNameText;
    Ref<Label> mapSelectorNameText;

    void UpdateName(std::string_view mapName) {
        for (Label* label : {mapSelectorNameText, mapNameText}) {
            if (label) label->SetText(MapNames::Display(mapName));
        }
    }
};
