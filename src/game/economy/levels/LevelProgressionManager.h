#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "game/economy/levels/LevelSlot.h"

class Label;
struct CarPlateScriptable;
struct GarageDatabase;
struct LevelsScriptable;

/// Turns XP into levels in the garage. Each time it is enabled it grants the levels reached and not yet claimed, saves,
/// and shows them on the level-up panel; then it puts on sale the cars of every level reached, which the catalogue
/// does not remember.
class LevelProgressionManager : public Component {
public:
    std::shared_ptr<const LevelsScriptable> allLevels;
    std::shared_ptr<CarPlateScriptable> allPlates;
    std::shared_ptr<GarageDatabase> garageDatabase;
    std::vector<Ref<LevelSlot>> levelSlots;  ///< in display order
    Sprite coinsSprite;
    Sprite goldSprite;
    Sprite plateSprite;
    std::vector<Sprite> carSprites;  ///< by car index
    Ref<Object> levelUpPanel;
    Ref<Label> previousLevel;
    Ref<Label> nextLevel;
    int levelSlotIndex = 0;  ///< the next slot to fill

    void CheckForLevelUp();
    /// Also takes the cars and plates of levels not reached off sale, which matters when another account signs in.
    void UnlockCars();
    void UpdateUI(int coins, int gold, const std::vector<int>& plates, const std::vector<int>& cars, int currentLevel);

private:
    void OnEnable() override;

    void FillSlot(LevelRewardType type, const Sprite& sprite, const std::string& qty,
                  const PlatesClass* plate = nullptr);
    PlatesClass* Plate(int index) const;
};
