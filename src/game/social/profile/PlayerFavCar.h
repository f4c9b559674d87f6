#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/text/Font.h"

class Label;
class Picture;
struct GarageDatabase;

/// The player's favourite car, the one driven most often, with the recent achievements. Redrawn at every showing.
class PlayerFavCar : public Component {
public:
    Ref<Picture> favCarImage;
    std::shared_ptr<GarageDatabase> cardatabase;
    Ref<Label> carNameTxt;
    std::vector<Ref<Label>> achienementsTxts;
    std::vector<Ref<Object>> achivemnetRows;
    Ref<Object> noresentAchivemnetTxt;
    Ref<Object> achiemnetRootObject;
    Font englishFont = Font::Latin;
    Font arabicFont = Font::Arabic;

    /// The most driven car of the catalogue, the first met among equals; 0 when nothing tells.
    int GetPlayerFavCar();
    void UpdateAchievementsVisuals();

private:
    void OnEnable() override;
};
