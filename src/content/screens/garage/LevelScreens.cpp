/*
 * Builds the level-up dialog and the LevelProgressionManager that works with it. The manager sits
 * on the main menu's object, not on the dialog, which starts hidden. It receives the level, car
 * and plate tables and the sprites first, then the labels and a fixed set of hidden reward cards.
 * BuildLevels reads garage.mainPanel and garage.popups, so both must be set before it is called.
 */
#include "content/screens/garage/LevelScreens.h"

#include "content/cars/CarPlates.h"
#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "content/economy/EconomyTables.h"
#include "content/screens/Currency.h"
#include "content/screens/garage/GarageLayout.h"
#include "game/economy/catalogue/NumberPlatesSO.h"
#include "game/economy/levels/LevelProgressionManager.h"
#include "game/economy/levels/LevelSlot.h"

namespace {

/// The most rewards one level-up shows; more are granted all the same.
constexpr int kSlots = 5;
constexpr Vec2 kSlotSize{250, 230};

/// A white plate with its numbers and text in Arabic above and in Latin below.
Box& AddPlate(Object& card) {
    // With a card 250 wide the plate is 210, which leaves 20 on either side.
    auto& plate = ui::Column(card, 0).Named("Plate").Size(kSlotSize.x - 40, 110).Pad({10, 6}).Hidden();
    plate.Background(theme::kWhite, 8).Border(Color::Hex(0x1A1D22), 4);
    auto& picture = plate.GetObject().Add<LevelPlates>();
    // Adds one line of the plate and gives back its two labels through the references. The row is
    // fixed left to right, so the numbers stay left of the text in either interface language.
    const auto line = [&plate](Ref<Label>& numbers, Ref<Label>& text) {
        auto& row = ui::Row(plate, 12).Justify(Align::Center).LeftToRight();
        numbers = ui::Heading(row, " ").FontSize(36).Tint(Color::Hex(0x14171C));
        text = ui::Heading(row, " ").FontSize(36).Tint(Color::Hex(0x14171C));
    };
    line(picture.arabicNumbers, picture.arabicText);
    line(picture.englishNumbers, picture.englishText);
    return plate;
}

// A card holds the widgets for each kind of reward: a currency icon, an item picture and a plate,
// with one text below. LevelSlot gets them all, so a card can be used again for a different kind.
void AddSlot(Object& row, LevelProgressionManager& levels) {
    auto& card = ui::Card(row).Named("Reward").Size(kSlotSize.x, kSlotSize.y).Hidden();
    card.Gap(8).AlignItems(Align::Center).Justify(Align::Center);
    auto& slot = card.GetObject().Add<LevelSlot>();
    slot.currencyIcon = ui::Picture(card).Size(96).Fitted(Fit::Contain);
    slot.itemIcon = ui::Picture(card).Size(kSlotSize.x - 32, 110).Fitted(Fit::Contain);
    slot.levelPlates = AddPlate(card).GetObject();
    slot.currencyText = ui::Heading(card, " ").Named("Amount").FontSize(30).Centered().Ellipsis();
    // Cards are added in the order they stand in the row, so index 0 is the first one.
    levels.levelSlots.push_back(slot);
}

}  // namespace

void BuildLevels(GarageLayout& garage) {
    auto& levels = garage.mainPanel->GetObject().Add<LevelProgressionManager>();
    levels.allLevels = economy::Levels();
    levels.garageDatabase = cars::Catalogue();
    levels.allPlates = cars::Plates()->catalogue;
    levels.coinsSprite = currency::Coins();
    levels.goldSprite = currency::Gold();
    // The index in carSprites is the car's number, so the loop must neither skip nor reorder cars.
    for (int car = 0; car < cars::Count(); ++car) levels.carSprites.push_back(cars::Thumbnail(car));

    auto& dialog = ui::Dialog(*garage.popups, Tr("level.title"), 1280).Named("Level Up").Hidden();
    auto& steps = ui::Row(dialog, 24).Justify(Align::Center);
    ui::Note(steps, Tr("level.level"));
    levels.previousLevel = ui::Title(steps, "0").Named("Previous Level").Tint(theme::kMuted);
    // The arrow points from the old level to the new one, so it has to turn when the row is
    // mirrored for a right-to-left language.
    ui::Icon(steps, "arrow_forward", 56, theme::kAccent).flipsWithLanguage = true;
    levels.nextLevel = ui::Title(steps, "1").Named("Next Level").Tint(theme::kAccent);
    ui::Paragraph(dialog, Tr("level.note")).Centered();
    auto& rewards = ui::Row(dialog, 16).Named("Rewards").Justify(Align::Center);
    for (int i = 0; i < kSlots; ++i) AddSlot(rewards, levels);
    ui::PrimaryButton(dialog, Tr("level.ok")).Named("Close").Cancels().Hides(dialog);
    levels.levelUpPanel = dialog.GetObject();
}
