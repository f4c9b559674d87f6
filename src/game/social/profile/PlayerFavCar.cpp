/*
 * Finds the most driven car and shows its picture and name together with the recent achievements.
 * OnEnable runs it all: it picks the car, hides the achievement rows and then fills them from the
 * player data.
 */
#include "game/social/profile/PlayerFavCar.h"

#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/playerdata/DataHandler.h"
#include "game/social/profile/AchievementList.h"

int PlayerFavCar::GetPlayerFavCar() {
    const auto data = DataHandler::TryGetExisting();
    if (!data || !cardatabase || cardatabase->cars.empty()) return 0;
    PlayerData& pd = data->inGameData->playerData;
    if (pd.carPlayCount.size() == 0) return 0;
    const int cars = static_cast<int>(cardatabase->cars.size());
    // Starting below zero lets a car with a count of 0 be chosen. The strict comparison below
    // keeps the first of equals: counts of 3, 5 and 5 give the second car.
    int best = -1;
    int favourite = 0;
    for (const auto& [car, count] : pd.carPlayCount) {
        // Counts for cars outside the catalogue are ignored, so the result is a valid index into
        // it.
        if (car < 0 || car >= cars) continue;
        if (count > best) {
            favourite = car;
            best = count;
        }
    }
    // The choice is also stored in the player data, though not saved here; the early returns above
    // leave the stored value alone.
    pd.favouriteCar = favourite;
    return favourite;
}

void PlayerFavCar::OnEnable() {
    const int favourite = GetPlayerFavCar();
    if (const CarDefinition* car = cardatabase ? cardatabase->Find(favourite) : nullptr) {
        if (favCarImage) favCarImage->sprite = car->thumbnail;
        LocaleFontSwitcher::ApplyLocalizedText(carNameTxt, car->displayName);
        Log::Info("FavCar name = {}", car->displayName);
    }
    // Hidden first because Show only switches rows on, and rows from an earlier showing would
    // otherwise stay.
    AchievementList{achienementsTxts,    achivemnetRows, noresentAchivemnetTxt,
                    achiemnetRootObject, englishFont,    arabicFont}
        .HideRows();
    UpdateAchievementsVisuals();
}

void PlayerFavCar::UpdateAchievementsVisuals() {
    const auto data = DataHandler::TryGetExisting();
    if (!data) return;
    AchievementList{achienementsTxts,    achivemnetRows, noresentAchivemnetTxt,
                    achiemnetRootObject, englishFont,    arabicFont}
        .Show(data->inGameData->playerData.recentAchievements);
}
