/*
 * Subscribes drawGui to the debug GUI on enabling and unsubscribes it on disabling.
 */
#include "game/vehicle/track/GuiComponent.h"

#include <fmt/format.h>

#include "engine/debug/DebugGui.h"
#include "game/vehicle/Utility.h"

namespace Durvane {

// Takes the shared counter's value and moves it on, so the next component gets another number.
GuiComponent::GuiComponent() : mWinID((*Utility::winIDs)++) {}

void GuiComponent::window(std::string_view title, const Rect& place, const std::function<void()>& contents) const {
    debug::Window(fmt::format("{}##{}", title, mWinID), place, contents);
}

void GuiComponent::OnEnable() {
    debug::OnGui().Add(*this, &GuiComponent::drawGui);
}

void GuiComponent::OnDisable() {
    debug::OnGui().Remove(*this);
}

}  // namespace Durvane
