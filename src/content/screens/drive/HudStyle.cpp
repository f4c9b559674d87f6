/*
 * Makes a round HUD button from an icon button, smoked glass and rim.
 */
#include "content/screens/drive/HudStyle.h"

Button& hud::RoundButton(Object& parent, std::string icon, float size) {
    Button& button = ui::IconButton(parent, std::move(icon), size).Colors(kGlass, theme::kText);
    button.background->Rounded(Picture::kRound).Border(kRim);
    return button;
}
