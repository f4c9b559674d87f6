/*
 * Builds the garage's engine upgrade page: one hidden page with three panels, for the fitted
 * parts, the market and the owned parts. BuildUpgradeScreens loads the tables into the manager,
 * adds the page with its controller, and calls one builder per panel; these store their widgets in
 * the controller and in the panels' own components. The inventory component has to exist before
 * the main panel, because the slot tiles there hold a reference to it. A tap on a tile passes its
 * slot to the inventory and then has the controller open that panel.
 */
#include "content/screens/garage/UpgradeScreens.h"

#include "content/screens/Currency.h"
#include "content/screens/garage/GarageLayout.h"
#include "engine/scene/Scene.h"
#include "game/carsystems/upgrades/EngineUpgradeManager.h"
#include "game/carsystems/upgrades/UpgradeTables.h"
#include "game/carsystems/upgrades/ui/UpgradeItemCardUI.h"
#include "game/carsystems/upgrades/ui/UpgradePanelsUI.h"
#include "game/carsystems/upgrades/ui/UpgradeUIController.h"
#include "game/shell/hub/GarageManager.h"

namespace {

constexpr int kSlotColumns = 4;
constexpr float kSlotHeight = 196;
constexpr int kCardColumns = 4;
constexpr float kCardHeight = 300;

/// The screens' texts are filled at run time; these stand in until then.
constexpr const char* kPending = " ";

// The caller has to keep the returned label, since the placeholder is replaced through it later.
Label& Value(Object& parent, std::string name) {
    return ui::Label(parent, kPending).Named(std::move(name)).Ellipsis();
}

/// A part in a list: its name, level, stats, price or count, and what can be done with it.
Template ItemCard() {
    // The builder captures nothing, so the market and the inventory can each hold their own copy
    // of the template; the cards differ only in what is later written through the fields set here.
    return {"Upgrade Card", [](Object& root) {
                auto& item = root.Add<UpgradeItemCardUI>();
                root.Add<RectTransform>();
                root.Add<Box>().flow = Flow::Column;
                auto& box = ui::Card(root).Grow();
                box.Gap(6);
                auto& top = ui::Row(box, 8);
                item.level = ui::Label(top, kPending).Named("Level").Bold().FontSize(30);
                ui::Spacer(top);
                // Keeps the parent of the object that the badge call returns, so that hiding it
                // takes the whole badge away and not just its inner part.
                item.equippedBadge = ui::Badge(top, Tr("upgrades.equipped_badge")).GetObject().Parent();
                item.title = ui::Heading(box, kPending).Named("Name").Ellipsis();
                item.title->minScale = 0.55f;  // the Arabic names of the parts are the longer ones
                item.stats = ui::Note(box, kPending).Named("Stats").Ellipsis();
                item.priceOrCount = ui::Label(box, kPending).Named("Price").Ellipsis();
                item.shortOfGold = ui::Note(box, Tr("upgrades.short_of_gold"))
                                       .Named("Short Of Gold")
                                       .Tint(theme::kBad)
                                       .Hidden()
                                       .GetObject();
                ui::Spacer(box);
                auto& action = ui::PrimaryButton(box, kPending).Named("Action");
                item.actionButton = action;
                // The caption is kept beside the button because it is only a placeholder here and
                // must be written to fit what the card offers.
                item.actionLabel = action.label;
            }};
}

/// A slot of the build: its name, what is fitted, and a tap that lists the parts owned for it.
Label& AddSlotTile(Object& grid, const char* slot, UpgradeInventoryPanelUI& inventory, UpgradeUIController& screen) {
    // The slot id is used three times: "ecu" gives the object name "Slot ecu", the text key
    // "upgrades.slot.ecu" and the id for SetSlot. A renamed id therefore needs its text key
    // renamed too.
    auto& tile = ui::CardButton(grid, std::string("Slot ") + slot);
    tile.GetBox().Gap(6);
    ui::Note(tile, Tr(std::string("upgrades.slot.") + slot)).Ellipsis();
    auto& fitted = Value(tile, "Fitted").Wrap();
    // SetSlot comes first, so that the inventory knows its slot by the time the controller opens
    // the panel. The id is copied into the handler, while the inventory and the controller are
    // held by reference and must live as long as the tile can be tapped.
    tile.OnClick(inventory, [&inventory, &screen, id = std::string(slot)] {
        inventory.SetSlot(id);
        screen.OpenInventory();
    });
    return fitted;
}

// The row comes back with a spacer at its end, so what a caller adds, such as the inventory's slot
// label, lands at the far edge. The button goes out through `back` without a click handler.
Box& AddPanelHeader(Box& panel, Caption title, Ref<Button>& back) {
    auto& header = ui::Row(panel, 16).Height(theme::kTouchSize);
    back = ui::Button(header, Tr("upgrades.back")).WithIcon("arrow_back").Named("Upgrades Back").Cancels();
    ui::Heading(header, std::move(title));
    ui::Spacer(header);
    return header;
}

void BuildMainPanel(Box& page, UpgradeUIController& screen, UpgradeInventoryPanelUI& inventory) {
    // The one panel of the three that is not hidden, so it is what the page shows first.
    auto& panel = ui::Column(ui::ContentOf(page)).Named("Engine Main").Grow();
    screen.carEngineMainPanel = panel.GetObject();
    auto& main = panel.GetObject().Add<UpgradeMainPanelUI>();

    auto& actions = ui::Row(panel, 16).Height(theme::kTouchSize);
    ui::Note(actions, Tr("upgrades.hint")).Ellipsis().GetObject();
    ui::Spacer(actions);
    screen.inventoryButton = ui::Button(actions, Tr("upgrades.inventory")).WithIcon("inventory_2");
    screen.marketButton = ui::PrimaryButton(actions, Tr("upgrades.market")).WithIcon("storefront");

    auto& grid = ui::Grid(panel, kSlotColumns, kSlotHeight);
    main.engineName = AddSlotTile(grid, "engine", inventory, screen);
    // Pairs each label field with its slot id, through pointers so that the loop can fill the
    // fields. Names and ids do not always match, as with engineHeadName and "cylinder_head", so a
    // new pair needs care. The order here is the order in the grid: with the engine's tile there
    // are 12, which fill three rows of four.
    const std::pair<Ref<Label>*, const char*> slots[] = {
        {&main.longBlockName, "long_block"},      {&main.engineBlockName, "engine_block"},
        {&main.engineHeadName, "cylinder_head"},  {&main.airSystemName, "air_system"},
        {&main.FuelSystemName, "fuel_system"},    {&main.coolingName, "cooling_unit"},
        {&main.turbochargerName, "turbocharger"}, {&main.ecuName, "ecu"},
        {&main.gearboxName, "gearbox"},           {&main.clutchName, "clutch"},
        {&main.frontLsdName, "front_lsd"}};
    for (const auto& [label, slot] : slots) *label = AddSlotTile(grid, slot, inventory, screen);
}

void BuildMarketPanel(Box& page, UpgradeUIController& screen) {
    auto& panel = ui::Column(ui::ContentOf(page)).Named("Engine Market").Grow().Hidden();
    screen.carEngineMarketPanel = panel.GetObject();
    AddPanelHeader(panel, Tr("upgrades.market"), screen.backFromMarketBtn);
    auto& market = panel.GetObject().Add<UpgradeMarketPanelUI>();
    market.cardPrefab = ItemCard();
    // Cards belong under the list's content object, so that is kept rather than the list itself.
    market.content = ui::GridList(panel, kCardColumns, kCardHeight).content->GetObject();
}

void BuildInventoryPanel(Box& page, UpgradeUIController& screen, UpgradeInventoryPanelUI& inventory) {
    // Works on the Box that is already on the inventory's object instead of making a panel, so the
    // component must sit on an object that has one, as a ui::Column does.
    auto& panel = *inventory.GetObject().Get<Box>();
    screen.carEngineInventoryPanel = panel.GetObject();
    auto& header = AddPanelHeader(panel, Tr("upgrades.inventory"), screen.backFromInventoryBtn);
    inventory.header = ui::Label(header, kPending).Named("Slot").Tint(theme::kMuted).Ellipsis();
    inventory.cardPrefab = ItemCard();
    // Added ahead of the list, so it takes its place above it when it is shown.
    auto& empty = ui::CardRow(panel).Named("No Parts").Gap(14).Hidden();
    ui::Icon(empty, "info", 36, theme::kAccent);
    ui::Paragraph(empty, Tr("upgrades.no_parts")).Grow();
    inventory.emptyNote = empty.GetObject();
    inventory.content = ui::GridList(panel, kCardColumns, kCardHeight).content->GetObject();
    (void)page;
}

}  // namespace

void BuildUpgradeScreens(GarageLayout& garage) {
    const UpgradeTables tables = UpgradeTables::Load();
    auto& manager = scene::NewObject("Engine Upgrades").Add<EngineUpgradeManager>();
    // The tables are handed over before the first screen is made, so they are in place for
    // whatever asks the manager from then on.
    manager.catalog = tables.catalog;
    manager.progression = tables.progression;
    manager.slotRegistry = tables.slots;
    manager.marketConfig = tables.market;

    // Reached from the customization home, and back there.
    auto& page = ui::Page(*garage.pages, Tr("upgrades.title")).Named("Upgrades Page").Hidden();
    ui::BackButton(page).OnClick(garage.hub, &GarageManager::OnGarageCustomizationBtn);
    garage.hub.upgradeCustomizationPanel = page.GetObject();
    auto& screen = page.GetObject().Add<UpgradeUIController>();
    // The button is looked up by name because this handler needs the controller, which can only be
    // added once the page exists. If nothing on the page is named "Back", the handler is left out.
    if (Object* back = page.GetObject().Find("Back")) {
        back->Get<Button>()->OnClick(screen, [&screen] {
            screen.Back();
            screen.GoBackToUpgrade();
        });
    }

    auto& inventoryPanel = ui::Column(ui::ContentOf(page)).Named("Engine Inventory").Grow().Hidden();
    auto& inventory = inventoryPanel.GetObject().Add<UpgradeInventoryPanelUI>();
    BuildMainPanel(page, screen, inventory);
    BuildMarketPanel(page, screen);
    BuildInventoryPanel(page, screen, inventory);
    // Being made first put this panel ahead of the other two; this moves it behind them in the
    // order of siblings. With three children the last index is 3 - 1 = 2.
    inventoryPanel.GetObject().SetSiblingIndex(inventoryPanel.GetObject().Parent()->ChildCount() - 1);
}
