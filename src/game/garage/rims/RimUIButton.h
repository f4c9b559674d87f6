#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/playerdata/records/CarsRimData.h"

class Label;

/// A rim of the rims panel: its icon is its first child; a lock and the price show while it is locked, a tick while it
/// is chosen, an outline while it is touched.
class RimUIButton : public Component {
public:
    int rimId = 0;
    RimCategory category = RimCategory::Manufacture;
    std::vector<int> supportedCars;
    int price = 0;
    bool IsGoldPrice = false;  ///< for a custom rim; the others always cost gold

    Ref<Object> lockImage;
    Ref<Object> selectTick;
    Ref<Object> priceBg;
    Ref<Object> outlineBg;
    Ref<Label> priceText;

    bool Fits(int car) const;
    /// Whether it costs gold rather than coins.
    bool CostsGold() const { return category != RimCategory::Custom || IsGoldPrice; }

    void UpdateUI(bool unlocked, bool selected);
    void ShowIOutLine(int rmId, RimCategory categry);
};

/// Where the buttons of one category go.
struct RimCategoryContainer {
    RimCategory category = RimCategory::Manufacture;
    Ref<Object> contentRoot;
};
