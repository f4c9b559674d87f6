#include "content/screens/garage/LevelScreens.h"

#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "content/economy/EconomyTables.h"
#include "content/screens/Currency.h"
#include "content/screens/garage/GarageLayout.h"
#include "game/economy/levels/LevelProgressionManager.h"
#include "game/economy/levels/LevelSlot.h"

namespace {

/// The most rewards one level-up shows; more are granted all the same.
constexpr int kSlots = 5;
constexpr Vec2 kSlotSize{250, 230};

void AddSlot(Object& row, LevelProgressionManager& levels) {
    auto& card = ui::Card(row).Named("Reward").Size(kSlotSize.x, kSlotSize.y).Hidden();
    card.Gap(8).AlignItems(Align::Center).Justify(Align::Center);
    auto& slot = card.GetObject().Add<LevelSlot>();
    slot.currencyIcon = ui::Picture(card).Size(96).Fitted(Fit::Contain);
    slot.itemIcon = ui::Picture(card).Size(kSlotSize.x - 32, 110).Fitted(Fit::Contain);
    slot.currencyText = ui::Heading(card, " ").Named("Amount").FontSize(30).Centered().Ellipsis();
    levels.levelSlots.push_back(slot);
}

}  // namespace

void BuildLevels(GarageLayout& garage) {
    auto& levels = garage.mainPanel->GetObject().Add<LevelProgressionManager>();
    levels.allLevels = economy::Levels();
    levels.garageDatabase = cars::Catalogue();
    levels.coinsSprite = currency::Coins();
    levels.goldSprite = currency::Gold();
    for (int car = 0; car < cars::Count(); ++car) levels.carSprites.push_back(cars::Thumbnail(car));

    auto& dialog = ui::Dialog(*garage.popups, Tr("level.title"), 1280).Named("Level Up").Hidden();
    auto& steps = ui::Row(dialog, 24).Justify(Align::Center);
    ui::Note(steps, Tr("level.level"));
    levels.previousLevel = ui::Title(steps, "0").Named("Previous Level").Tint(theme::kMuted);
    ui::Icon(steps, "arrow_forward", 56, theme::kAccent).flipsWithLanguage = true;
    levels.nextLevel = ui::Title(steps, "1").Named("Next Level").Tint(theme::kAccent);
    ui::Paragraph(dialog, Tr("level.note")).Centered();
    auto& rewards = ui::Row(dialog, 16).Named("Rewards").Justify(Align::Center);
    for (int i = 0; i < kSlots; ++i) AddSlot(rewards, levels);
    ui::PrimaryButton(dialog, Tr("level.ok")).Named("Close").Hides(dialog);
    levels.levelUpPanel = dialog.GetObject();
}
