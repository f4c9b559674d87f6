#include "game/garage/decals/panel/ResetDecalUI.h"

#include "engine/ui/widgets/Toggle.h"

namespace {

void TurnOnOnly(const std::vector<Ref<Toggle>>& toggles, int chosen) {
    // Off first, so that a group that keeps one on sees the chosen one last.
    for (int i = 0; i < std::ssize(toggles); ++i) {
        if (toggles[i] && i != chosen) toggles[i]->SetOn(false);
    }
    if (chosen < std::ssize(toggles) && toggles[chosen]) toggles[chosen]->SetOn(true);
}

}  // namespace

void ResetDecalUI::OnEnable() {
    TurnOnOnly(toggleDefultCam, kDefaultCamera);
    TurnOnOnly(toggleDefultAction, 0);
}
