/*
 * Fills one card of the upgrade lists and gives its button an action. Bind is the main entry: it
 * makes sure that the card's parts are found, then writes the texts, the level's colour and the
 * button's state. A card can be bound again, as each Bind replaces the former texts and handler.
 */
#include "game/carsystems/upgrades/ui/UpgradeItemCardUI.h"

#include "engine/core/Text.h"
#include "engine/ui/Label.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/language/LocaleFontSwitcher.h"

// Channels are given as 0 to 255 and scaled to 0 to 1, so stock grey is 140 / 255, about 0.55. A
// level outside 0 to 5 gives white.
Color RarityColors::Get(int level) {
    const auto bytes = [](float r, float g, float b) { return Color{r / 255.f, g / 255.f, b / 255.f, 1.f}; };
    switch (level) {
        case 0: return bytes(140, 140, 140);
        case 1: return bytes(120, 220, 120);
        case 2: return bytes(120, 180, 255);
        case 3: return bytes(190, 120, 255);
        case 4: return bytes(255, 170, 60);
        case 5: return bytes(255, 80, 80);
        default: return bytes(255, 255, 255);
    }
}

void UpgradeItemCardUI::FindParts() {
    const auto labels = GetObject().GetAllInChildren<Label>(Search::IncludeInactive);
    // Keeps a field that is already set, so running the search again changes nothing. The name is
    // lowered before the test, so `part` must be lower case; the first match wins.
    const auto find = [&](Ref<Label>& field, std::string_view part) {
        if (field) return;
        for (Label* label : labels) {
            if (Text::Contains(Text::ToLower(label->GetObject().name), part)) {
                field = label;
                return;
            }
        }
    };
    find(title, "name");
    find(level, "level");
    find(stats, "stats");
    find(priceOrCount, "price");
    if (!actionButton) actionButton = GetObject().GetInChildren<Button>(Search::IncludeInactive);
    if (!actionLabel && actionButton)
        actionLabel = actionButton->GetObject().GetInChildren<Label>(Search::IncludeInactive);
}

void UpgradeItemCardUI::Bind(const std::string& titleText, const std::string& levelText, Color levelColour,
                             const std::string& statsText, const std::string& priceOrCountText,
                             const std::string& actionText, bool interactable, std::function<void()> onClick) {
    FindParts();
    LocaleFontSwitcher::ApplyLocalizedText(title, titleText);
    LocaleFontSwitcher::ApplyLocalizedText(level, levelText);
    if (level) level->color = levelColour;
    LocaleFontSwitcher::ApplyLocalizedText(stats, statsText);
    LocaleFontSwitcher::ApplyLocalizedText(priceOrCount, priceOrCountText);
    LocaleFontSwitcher::ApplyLocalizedText(actionLabel, actionText);
    if (!actionButton) return;
    actionButton->interactable = interactable;
    // Without this, a card bound twice would run both handlers on one click.
    actionButton->onClick.Clear();
    if (onClick) actionButton->onClick.Add(*this, std::move(onClick));
}

void UpgradeItemCardUI::SetEquippedVisual(bool equipped) {
    if (equippedBadge) equippedBadge->SetActive(equipped);
    // This can only switch the button off: passing false does not enable it again. A later Bind
    // sets the state afresh.
    if (actionButton) actionButton->interactable = actionButton->interactable && !equipped;
}
