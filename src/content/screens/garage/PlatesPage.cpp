/*
 * Builds the garage page where number plates are listed, previewed and bought, with a switch for
 * the red plate below. A CarPlatesSystem on the page holds references to nearly everything built
 * here, and it receives BuildSlot as a template instead of finished slots. Buying goes from the
 * buy button to a confirmation dialog, whose buttons call back into the same CarPlatesSystem. The
 * red plate section has a controller of its own and is not tied to that system.
 */
#include "content/cars/CarMaterials.h"
#include "content/cars/CarPlates.h"
#include "content/screens/Currency.h"
#include "content/screens/garage/CustomizationPage.h"
#include "engine/render/Texture.h"
#include "game/garage/customization/CustomizationUIController.h"
#include "game/garage/plates/CarPlatesSystem.h"
#include "game/shell/hub/GarageManager.h"

namespace {

constexpr float kSlotHeight = 112;
// Both sizes are four times as wide as they are high, so a plate picture fits the slot and the
// larger preview in the same way.
constexpr Vec2 kSlotPlate{200, 50};
constexpr Vec2 kPreviewPlate{400, 100};

// Fills a bare object, so it adds the transform, button and box itself, where the other builders
// get them from the ui helpers. Every part a slot may need is created, including both currency
// signs, and PlateSlot keeps the references to them.
void BuildSlot(Object& root) {
    root.Add<RectTransform>();
    auto& card = root.Add<Button>();
    auto& box = root.Add<Box>();
    box.flow = Flow::Column;
    box.Gap(4).Pad({8, 8}).AlignItems(Align::Center).Background(theme::kCard);
    // Read after the Background call above, so that the button refers to the shape that carries
    // the card colour.
    card.background = box.GetBackground();
    auto& slot = root.Add<PlateSlot>();
    slot.plateBackground = ui::Picture(root).Named("Plate").Size(kSlotPlate.x, kSlotPlate.y).Fitted(Fit::Contain);
    auto& price = ui::Row(root, 6).Named("Price");
    slot.goldIcon = ui::Picture(price, currency::Gold()).Size(28).GetObject();
    slot.coinIcon = ui::Picture(price, currency::Coins()).Size(28).GetObject();
    slot.priceText = ui::Label(price, "0").FontSize(26);
    slot.priceObject = price.GetObject();
    // Takes a part out of the column's flow. Without this the lock, the tick and the outline would
    // be laid out as further rows under the price instead of lying over the slot.
    const auto corner = [&](Object& part) {
        part.Get<RectTransform>()->ignoreLayout = true;
        return Ref<Object>(&part);
    };
    slot.lockedOverlay = corner(ui::Icon(root, "lock", 34, theme::kMuted).At(Anchor::BottomLeft, {10, 8}).GetObject());
    slot.tick = corner(ui::Icon(root, "check_circle", 36, theme::kGood).At(Anchor::BottomRight, {10, 8}).GetObject());
    slot.outline =
        corner(ui::Shape(root, theme::kClear, theme::kCorner).Stretch().Border(theme::kAccent, 4).GetObject());
}

// Makes a notice that starts hidden and returns its object, which the caller stores so that it can
// be shown later.
Ref<Object> Notice(Object& parent, std::string name, Caption text) {
    auto& row = ui::Row(parent, 10).Named(std::move(name)).Hidden();
    ui::Icon(row, "info", 36, theme::kMuted);
    ui::Paragraph(row, std::move(text)).FontSize(26).Tint(theme::kMuted).Grow();
    return row.GetObject();
}

// Only the preview is visible at first. Both buttons and the three notices start hidden, and the
// panel holds a reference to each of them.
void BuildPreview(Box& column, CarPlatesSystem& panel, GarageManager& hub) {
    auto& holder = ui::Column(column, 10).Named("Plate Preview").AlignItems(Align::Center);
    holder.Pad(theme::kGap).Background(theme::kCard);
    auto& preview = holder.GetObject().Add<PlatePreview>();
    preview.plateBackground = ui::Picture(holder).Size(kPreviewPlate.x, kPreviewPlate.y).Fitted(Fit::Contain);
    panel.previewHolder = holder.GetObject();
    panel.previewPanel = preview;

    auto& buy = ui::PrimaryButton(column, Tr("customize.buy")).Named("Buy Plate").WithIcon("shopping_cart").Hidden();
    buy.OnClick(panel, &CarPlatesSystem::OpenBuyConfirmPanel);
    panel.buyButton = buy;
    panel.buyButtonLabel = buy.label;
    auto& store = ui::Button(column, Tr("customize.plate_store")).Named("Plate Store").WithIcon("storefront").Hidden();
    // The store is opened by the hub, while the buy button above goes to the plate system.
    store.OnClick(hub, &GarageManager::ShowStore);
    panel.buyFromStoreButton = store.GetObject();
    panel.LockedDefault_Info = Notice(column, "Level Notice", Tr("customize.plate_locked"));
    panel.Ramadan_Info = Notice(column, "Ramadan Notice", Tr("customize.plate_ramadan"));
    panel.NotAvailable_info = Notice(column, "Unavailable Notice", Tr("customize.plate_unavailable"));
}

void BuildRedPlate(Box& column) {
    auto& section = ui::Column(column, 4).Named("Red Plate");
    auto& red = section.GetObject().Add<RedPlateUIController>();
    ui::Note(section, Tr("customize.red_plate"));
    auto& row = ui::Row(section, theme::kGap).Height(theme::kTouchSize);
    // Dereferences the red plate material, so the car materials must be available before this page
    // is built.
    red.sidePlateView = ui::Picture(row, Sprite(CarMaterials::Get().redPlate->texture)).Size(96, 36).GetObject();
    // Returns the button and writes its frame into `outline`, so one call fills two fields of the
    // controller. The frame ignores the layout in order to surround the button instead of taking a
    // place beside its caption.
    const auto choice = [&](Caption text, std::string name, Ref<Object>& outline) -> Button& {
        auto& button = ui::Button(row, std::move(text)).Named(std::move(name)).Grow();
        auto& frame = ui::Shape(button, theme::kClear, theme::kCorner).Stretch().Border(theme::kAccent, 4);
        frame.GetRect().ignoreLayout = true;
        outline = frame.GetObject();
        return button;
    };
    red.noneButton = choice(Tr("common.off"), "Red Plate Off", red.noneOutline);
    red.activeButton = choice(Tr("common.on"), "Red Plate On", red.activeOutline);
}

// The dialog hangs under the garage's popups, not under the plates page, so hiding the page does
// not by itself hide the dialog.
void BuildConfirm(GarageLayout& garage, CarPlatesSystem& panel) {
    auto& dialog = ui::Dialog(*garage.popups, Tr("customize.plate_confirm")).Named("Plate Confirm").Hidden();
    auto& body = ui::ContentOf(dialog);
    auto& prices = ui::Stack(body).Height(72);
    // Runs twice, first for coins and then for gold. Both rows lie in one stack and cover the same
    // place, so only one of them should be visible at a time. The panel gets the whole row, sign
    // and number together, not just the label.
    for (const auto& [sign, gold] : {std::pair{currency::Coins(), false}, {currency::Gold(), true}}) {
        auto& row = ui::Row(prices, 10).Named(gold ? "Gold Price" : "Coin Price");
        ui::Picture(row, sign).Size(52);
        ui::Heading(row, "0").FontSize(52);
        (gold ? panel.buyConfirmGoldText : panel.buyConfirmCoinsText) = row.GetObject();
    }
    auto& actions = ui::Row(body, theme::kGap);
    ui::Button(actions, Tr("common.cancel")).Grow().Cancels().OnClick(panel, &CarPlatesSystem::CloseBuyConfirmPanel);
    ui::PrimaryButton(actions, Tr("common.confirm")).Named("Confirm").Grow().OnClick(panel, &CarPlatesSystem::Buy);
    panel.buyConfirmPanel = dialog.GetObject();
}

}  // namespace

namespace customization {

void BuildPlatesPage(GarageLayout& garage, CustomizationUIController& tree) {
    auto& page = SidePage(garage, Tr("customize.plates"), "Customization Plates");
    garage.hub.platesCustomizationPanel = page.GetObject();
    tree.carPlatesCustomizePanel = page.GetObject();
    // The customization tree receives the back button itself, so no click handler is bound to it
    // here.
    tree.backFromPlatesBtn = BackOf(page);
    auto& column = SideColumn(page).Pad(theme::kGap).Background(theme::kPanel).Border(theme::kLine);
    // The system must exist before the Build calls below, since they write their references into
    // it.
    auto& panel = page.GetObject().Add<CarPlatesSystem>();
    panel.allPlatesData = cars::Plates();
    // A name and a builder function. BuildSlot is not called on this page; it is kept for whoever
    // makes slots from the template.
    panel.slotTemplate = {"Plate Slot", BuildSlot};

    auto& list = ui::GridList(column, 2, kSlotHeight, 8).Named("Plate List");
    // Slots belong in the scrolled content, not in the list object around it.
    panel.plateContainer = list.content->GetObject();
    BuildPreview(column, panel, garage.hub);
    BuildRedPlate(column);
    BuildConfirm(garage, panel);
}

}  // namespace customization
