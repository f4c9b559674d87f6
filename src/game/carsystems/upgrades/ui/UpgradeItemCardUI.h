#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

class Button;
class Label;

/// The colour of a level's text: grey stock, then green, blue, purple, orange and red.
namespace RarityColors {
Color Get(int level);
}

/// One entry of the upgrade lists: a part's name, level, stats, price or count, and its action button.
class UpgradeItemCardUI : public Component {
public:
    Ref<Object> equippedBadge;
    Ref<Label> title;
    Ref<Label> level;
    Ref<Label> stats;
    Ref<Label> priceOrCount;
    Ref<Button> actionButton;
    Ref<Label> actionLabel;
    Ref<Object> shortOfGold;  ///< says why Buy cannot be pressed, on a card whose price the gold does not cover

    void Bind(const std::string& titleText, const std::string& levelText, Color levelColour,
              const std::string& statsText, const std::string& priceOrCountText, const std::string& actionText,
              bool interactable, std::function<void()> onClick);
    void SetEquippedVisual(bool equipped);

private:
    void OnCreate() override { FindParts(); }

    /// Labels that the template left unset are found by name: "name", "level", "stats" and "price".
    void FindParts();
};
