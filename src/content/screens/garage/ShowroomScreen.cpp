/*
 * Builds the car showroom: its controller, an orbit camera on the stand and a see-through page
 * with the actions panel, the arrows and the row of cars. The CarSelectionManager comes first,
 * because the hub, the binder and the arrows refer to it and the row takes its length from its
 * database. Clicks on the cards go to the CarSelectionUIBinder with the car's index, and so do
 * buying, selecting and renting, while the arrows call the manager directly. The stats panel is
 * not built here but handed to the hub as a named builder.
 */
#include "content/screens/garage/ShowroomScreen.h"

#include "content/cars/Cars.h"
#include "content/screens/Currency.h"
#include "content/screens/garage/GarageLayout.h"
#include "engine/render/Camera.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/common/popups/ConfirmPopup.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/economy/rental/CarRentalManager.h"
#include "game/garage/camera/GarageOrbitCamera.h"
#include "game/garage/showroom/CarSelectionManager.h"
#include "game/garage/showroom/CarSelectionSlot.h"
#include "game/garage/showroom/CarSelectionUIBinder.h"
#include "game/garage/showroom/CarStatsBarView.h"
#include "game/garage/showroom/CarStatsPanelBinder.h"
#include "game/garage/showroom/CardHighlightOnPress.h"
#include "game/shell/hub/GarageManager.h"

namespace {

// The height also sets the height of the car row and lifts the actions panel above it.
constexpr Vec2 kSlotSize{264, 212};
// The Next arrow is moved in by this width too, so a wider panel takes the arrow with it.
constexpr float kActionsWidth = 460;

// The starting distance of 7.6 lies between the limits of 6 and 9.5, and a change to one of the
// three should keep that order. The camera aims at a point offset from the stand, not at its
// origin.
void AddOrbitCamera(const Showroom& showroom) {
    auto& orbit = showroom.camera.GetObject().Add<GarageOrbitCamera>();
    orbit.target = showroom.stand;
    orbit.targetOffset = {0.f, 0.6f, 0.15f};
    orbit.distance = 7.6f;
    orbit.minDistance = 6.f;
    orbit.maxDistance = 9.5f;
    orbit.minYAngle = 2.f;
    orbit.maxYAngle = 40.f;
}

/// One figure, its number and its bar.
void AddFigure(Object& panel, Caption name, Ref<Label>& value, Ref<Picture>& bar) {
    auto& row = ui::Row(panel, 12);
    ui::Label(row, std::move(name)).FontSize(theme::kSmallSize).Tint(theme::kMuted).Grow();
    // `value` and `bar` are fields of two different components, the binder and the bar view, so
    // they are passed in by reference and filled here.
    value = ui::Label(row, "0.0").FontSize(theme::kSmallSize).Aligned(Align::End);
    // Added to the panel and not to the row, so the bar runs below the name and the number.
    bar = ui::ProgressBar(panel, theme::kAccent, 10);
}

// Fills an object that it is given, which lets it serve as the builder in carStatsPanelPrefab.
// Both components sit on that object: the binder holds the name and the numbers and reaches the
// bars through statsBar.
void BuildStatsPanel(Object& root) {
    RectTransform::Of(root);
    auto& card = ui::Card(root).Named("Car Stats").Width(480).Gap(6).At(Anchor::TopLeft);
    card.Background(theme::kPanel);
    auto& binder = root.Add<CarStatsPanelBinder>();
    auto& bars = root.Add<CarStatsBarView>();
    binder.statsBar = bars;
    binder.carNameRTL = ui::Heading(card).Named("Car Name").Ellipsis();
    AddFigure(card, Tr("showroom.top_speed"), binder.topSpeedLabel, bars.topSpeedBar);
    AddFigure(card, Tr("showroom.acceleration"), binder.accelLabel, bars.accelBar);
    AddFigure(card, Tr("showroom.handling"), binder.handlingLabel, bars.handlingBar);
    // The launch figure has its bar in the field called fuelBar, so that field must get the launch
    // value.
    AddFigure(card, Tr("showroom.launch"), binder.launchLabel, bars.fuelBar);
    AddFigure(card, Tr("showroom.nitro"), binder.nitroLabel, bars.nitroBar);
}

// Gives back two handles: the row itself, to show or hide the price as a whole, and its number
// through `text`.
Box& PriceRow(Object& card, std::string name, Sprite sign, Ref<Label>& text) {
    auto& row = ui::Row(card, 8).Named(std::move(name));
    ui::Picture(row, std::move(sign)).Size(32);
    text = ui::Label(row, "0").FontSize(30);
    return row;
}

// `index` must be a valid position in the catalogue. It picks the car, names the card and is what
// a click reports, so the card of car 3 always reports 3.
CarSelectionSlot& AddSlot(Object& list, CarSelectionUIBinder& binder, int index) {
    auto& card = ui::CardButton(list, "car slot " + std::to_string(index)).Size(kSlotSize.x, kSlotSize.y);
    card.GetBox().Gap(4).Pad({12, 10});
    // The index is captured by copy, since the parameter is gone by the time of a click.
    card.OnClick(binder, [&binder, index] { binder.OnClickCarThumbnail(index); });
    auto& slot = card.GetObject().Add<CarSelectionSlot>();
    const CarDefinition& car = cars::Catalogue()->cars[index];

    auto& art = ui::Stack(card).Named("Art").Height(104);
    ui::Picture(art, car.thumbnail).Fitted(Fit::Contain).Stretch();
    slot.selectedIcon = ui::Icon(art, "check_circle", 40, theme::kGood).At(Anchor::TopRight).GetObject();
    ui::Label(card, car.displayName).FontSize(26).Ellipsis();
    // A card gets the coin price, the gold price and the locked line whatever its car costs. The
    // slot holds a handle to each line, so it can show the one that applies.
    slot.coinsButton = PriceRow(card, "Coin Price", currency::Coins(), slot.coinsText).GetObject();
    slot.goldButton = PriceRow(card, "Gold Price", currency::Gold(), slot.goldText).GetObject();
    auto& locked = ui::Row(card, 8).Named("Locked");
    ui::Icon(locked, "lock", 32, theme::kMuted);
    ui::Label(locked, Tr("showroom.level")).FontSize(26).Tint(theme::kMuted);
    slot.unlockText = ui::Label(locked, "0").FontSize(30).Tint(theme::kMuted);
    slot.lockedIcon = locked.GetObject();
    slot.previewIcon = ui::Shape(card, theme::kClear, theme::kCorner).Stretch().Border(theme::kAccent, 4).GetObject();
    // The outline and the highlight are stretched over the whole card. Without this they would be
    // laid out as further items after the picture and the prices.
    slot.previewIcon->Get<RectTransform>()->ignoreLayout = true;
    const Ref<Object> highlight =
        ui::Shape(card, theme::kWhite.WithAlpha(0.12f), theme::kCorner).Named("Highlight").Stretch().GetObject();
    highlight->Get<RectTransform>()->ignoreLayout = true;
    card.GetObject().Add<CardHighlightOnPress>().highlight = highlight;
    return slot;
}

// Adds the offer, the badge with the remaining time and the note on the next rental to the same
// panel. None of them is hidden here; the binder holds a handle to each.
void AddRentals(Box& actions, CarSelectionUIBinder& binder) {
    auto& offer = ui::Column(actions, 8).Named("Rent Offer");
    binder.rentOfferRoot = offer.GetObject();
    ui::Note(offer, Tr("showroom.rent_note")).Centered();
    auto& rent = ui::Row(offer, theme::kGap);
    binder.rentButton = ui::Button(rent, Tr("showroom.rent_ad")).Named("Rent").WithIcon("smart_display").Grow();
    // The 50 is a starting text, and the binder gets the label to write the price into.
    auto& gold = ui::Button(rent, "50").Named("Rent With Gold").Grow();
    gold.icon = ui::Picture(gold, currency::Gold()).Size(40);
    // The picture is added after the button's own label, so it is moved to the front to stand
    // before the number.
    gold.icon->GetObject().SetSiblingIndex(0);
    binder.rentGoldPriceText = gold.label;
    binder.rentWithGoldButton = gold;
    binder.rentButton->OnClick(binder, &CarSelectionUIBinder::OnClickRent);
    binder.rentWithGoldButton->OnClick(binder, &CarSelectionUIBinder::OnClickRentWithGold);

    auto& badge = ui::Row(actions, 12).Named("Rented").Justify(Align::Center).Pad({20, 12});
    badge.Background(theme::kCard).Border(theme::kGood);
    ui::Icon(badge, "schedule", theme::kIconSize, theme::kGood);
    ui::Label(badge, Tr("showroom.rented")).Tint(theme::kGood);
    binder.rentRemainingText = ui::Heading(badge, "00:00").Named("Remaining");
    binder.rentedBadgeRoot = badge.GetObject();
    binder.rentDailyLimitText = ui::Note(actions).Named("Next Rental").Centered();
}

// Holds the buttons and notes for the different states of a car side by side, from buying to not
// available. The binder keeps a handle to each, so a new state needs its widget here and a field
// there.
void AddActions(Object& stage, CarSelectionUIBinder& binder) {
    // On a panel like the stats card's, so that a dimmed button does not show the car through it.
    auto& actions = ui::Column(stage, theme::kGap).Named("Actions").Width(kActionsWidth).Pad(theme::kGap);
    // Raised by the height of the car row and one padding, 212 plus kPadding, so the panel stands
    // above the cards.
    actions.Background(theme::kPanel, theme::kCorner).At(Anchor::BottomRight, {0, kSlotSize.y + theme::kPadding});
    binder.carNameLabelGarage = ui::Title(actions).Named("Shown Car").Aligned(Align::End).Ellipsis();
    binder.carNameLabelGarage->minScale = 0.5f;  // the longest names fit whole
    binder.buyButton = ui::PrimaryButton(actions, Tr("showroom.buy")).Named("Buy").WithIcon("shopping_cart");
    binder.buyButton->OnClick(binder, &CarSelectionUIBinder::OnClickBuy);
    binder.selectButton = ui::Button(actions, Tr("showroom.select")).Named("Select").WithIcon("check");
    binder.selectButton->OnClick(binder, &CarSelectionUIBinder::OnClickSelect);

    // Disabled and without a click handler, this button tells a state and offers no action. Its
    // label goes to the CarSelectionUnlockButton on the same object, together with the Arabic
    // wording.
    auto& unlock = ui::Button(actions, "").Named("Unlock").WithIcon("lock").Disabled();
    auto& level = unlock.GetObject().Add<CarSelectionUnlockButton>();
    level.mainText = unlock.label;
    level.arabicText = "يُفتح في المستوى";
    binder.unlockButton = unlock.GetObject();
    auto& fromCrate = ui::Button(actions, Tr("showroom.from_crate")).Named("From Crate").WithIcon("inventory_2");
    // g_manager is read at the click and not while building, so it can be set later. As long as it
    // is empty, a click does nothing.
    fromCrate.OnClick(binder, [&binder] {
        if (binder.g_manager) binder.g_manager->ShowStoreKeyCrates();
    });
    binder.unlockFromCrate = fromCrate.GetObject();
    binder.comingSoonButton = ui::Note(actions, Tr("showroom.coming_soon")).Centered().GetObject();
    binder.notAvailableButton = ui::Note(actions, Tr("showroom.not_available")).Centered().GetObject();
    AddRentals(actions, binder);
}

}  // namespace

void BuildShowroomScreen(GarageLayout& garage) {
    auto& manager = scene::NewObject("Showroom Controller").Add<CarSelectionManager>();
    // Must be set before the row is built below. AddSlot reads the same catalogue, so an index
    // means the same car in both.
    manager.database = cars::Catalogue();
    manager.previewRoot = garage.showroom.stand;
    garage.hub.carSelectionManager = manager;
    AddOrbitCamera(garage.showroom);

    auto& page = garage.AddHubPage(Tr("showroom.title"), ui::Backdrop::SeeThrough).Named("Showroom");
    garage.hub.carSelectionPanel = page.GetObject();
    garage.AddMenuButton("directions_car", Tr("showroom.title"))
        .Named("Cars")
        .OnClick(garage.hub, &GarageManager::ShowCarSelection);
    auto& stage = ui::Group(page, "Stage");
    auto& binder = stage.GetObject().Add<CarSelectionUIBinder>();
    binder.manager = manager;
    // The search takes in inactive objects, so a closed popup is found as well. It runs once, so
    // the popup has to be in the scene before this screen is built.
    binder.confirmPopup = scene::Find<ConfirmPopup>(Search::IncludeInactive);

    garage.hub.carSelectionContentParent = ui::Group(stage, "Stats").GetObject();
    // The name and the function that fills an object of that name; the panel's parent is the group
    // set just above.
    garage.hub.carStatsPanelPrefab = {"Car Stats Panel", BuildStatsPanel};
    ui::IconButton(stage, "chevron_left")
        .Named("Previous")
        .At(Anchor::Left)
        .OnClick(manager, &CarSelectionManager::PreviousCar);
    // Moved in from the right edge by the width of the actions panel and a padding, so the arrow
    // is not covered by the panel.
    ui::IconButton(stage, "chevron_right")
        .Named("Next")
        .At(Anchor::Right, {kActionsWidth + theme::kPadding, 0})
        .OnClick(manager, &CarSelectionManager::NextCar);
    AddActions(stage, binder);

    auto& row = ui::HorizontalList(stage, 12).Named("Car Row").Height(kSlotSize.y);
    row.Stretch(Anchor::BottomLeft, Anchor::BottomRight).Height(kSlotSize.y);
    // Slots are added in catalogue order, so carSelectionSlots[i] belongs to car i. An empty
    // catalogue gives an empty row.
    for (int index = 0; index < std::ssize(manager.database->cars); ++index)
        binder.carSelectionSlots.push_back(AddSlot(*row.content, binder, index));
}
