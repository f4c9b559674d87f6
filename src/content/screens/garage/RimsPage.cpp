/*
 * Builds the page where a player picks and buys rims: tabs above a scrolling list, a buy button
 * and a confirm dialog. The table of sections drives the list, each row giving a heading, a grid
 * with the cards of its category and a tab that scrolls to it. A card carries its rim's data in a
 * RimUIButton, and a click hands that button to the RimUIController, which also owns the purchase
 * steps. The scroller learns where the sections are in the same loop that makes the tabs.
 */
#include "content/cars/CarRims.h"
#include "content/cars/CarTable.h"
#include "content/screens/Currency.h"
#include "content/screens/garage/CustomizationPage.h"
#include "engine/render/Camera.h"
#include "game/garage/customization/CustomizationUIController.h"
#include "game/garage/rims/CarRimObject.h"
#include "game/garage/rims/RimScroller.h"
#include "game/garage/rims/RimUIController.h"
#include "game/shell/hub/GarageManager.h"

namespace {

constexpr int kColumns = 3;
constexpr float kCardHeight = 212;
constexpr float kIconSize = 132;

// `title` is a translation key, while `tab` names scene objects: "Black Rims" is the section's
// column and "Black Rims Tab" its tab.
struct Section {
    RimCategory category;
    const char* title;
    const char* tab;
};

// The order here is the order of both the sections and the tabs. A category without a row gets no
// cards.
constexpr Section kSections[] = {{RimCategory::Black, "customize.rims_black", "Black Rims"},
                                 {RimCategory::Manufacture, "customize.rims_factory", "Factory Rims"},
                                 {RimCategory::Custom, "customize.rims_custom", "Custom Rims"}};

// `cars` holds the indexes of the cars that the rim fits. The card's name ends in that index when
// there is exactly one and in -1 otherwise, so a rim for car 4 alone ends in 4. The name has to be
// made before `icon` and `cars` are moved away.
void AddRimCard(Object& grid, RimUIController& panel, const RimEntry& rim, std::vector<int> cars, Sprite icon) {
    auto& card = ui::CardButton(grid, fmt::format("{} {}", icon.name, cars.size() == 1 ? cars.front() : -1));
    card.GetBox().Gap(4).Pad({8, 8}).AlignItems(Align::Center);
    // The icon comes first: the purchase popup shows the first child's picture.
    ui::Picture(card, std::move(icon)).Named("Icon").Size(kIconSize).Fitted(Fit::Contain);
    auto& button = card.GetObject().Add<RimUIButton>();
    button.rimId = rim.id;
    button.category = rim.category;
    button.supportedCars = std::move(cars);
    button.price = rim.price;
    button.IsGoldPrice = rim.gold;
    // The handler refers to the button in place. The button sits on the card's own object, so the
    // two live and go together.
    card.OnClick(panel, [&panel, &button] { panel.OnRimClicked(button); });

    auto& price = ui::Row(card, 6).Named("Price");
    ui::Picture(price, rim.gold ? currency::Gold() : currency::Coins()).Size(30);
    button.priceText = ui::Label(price, "0").FontSize(28);
    button.priceBg = price.GetObject();
    button.lockImage = ui::Icon(card, "lock", 34, theme::kMuted).At(Anchor::TopLeft, {8, 8}).GetObject();
    // Out of the layout, the lock lies over the card's corner and does not push the picture and
    // the price aside. The same holds for the tick and the outline below.
    button.lockImage->Get<RectTransform>()->ignoreLayout = true;
    button.selectTick = ui::Icon(card, "check_circle", 40, theme::kGood).At(Anchor::TopRight, {8, 8}).GetObject();
    button.selectTick->Get<RectTransform>()->ignoreLayout = true;
    auto& outline = ui::Shape(card, theme::kClear, theme::kCorner).Named("Outline").Stretch().Border(theme::kAccent, 4);
    outline.GetRect().ignoreLayout = true;
    button.outlineBg = outline.GetObject();
    panel.allRims.push_back(button);
}

// A rim without a style gives one card for each car it fits, and a rim with a style gives a single
// card for all of them. If both kinds fit cars 2 and 5, the first makes two cards, with {2} and
// {5}, and the second makes one with {2, 5}.
void AddRims(Object& grid, RimUIController& panel, RimCategory category) {
    for (const RimEntry& rim : cars::Rims()) {
        if (rim.category != category) continue;
        if (!rim.style) {
            // A car's own rim is its own: one card for each car, with its picture.
            for (int car = 0; car < cars::Count(); ++car) {
                if (rim.Fits(car)) AddRimCard(grid, panel, rim, {car}, cars::RimIcon(rim, car));
            }
            continue;
        }
        std::vector<int> fits;
        for (int car = 0; car < cars::Count(); ++car) {
            if (rim.Fits(car)) fits.push_back(car);
        }
        // A shared card has no single car to show, so its picture is made with car 0.
        AddRimCard(grid, panel, rim, std::move(fits), cars::RimIcon(rim, 0));
    }
}

// The dialog lives among the popups, not on the rims page. Icon and price are left for the panel
// to fill in, and it gets both currency pictures so that it can swap the sign.
void BuildConfirm(GarageLayout& garage, RimUIController& panel) {
    auto& dialog = ui::Dialog(*garage.popups, Tr("customize.rim_confirm")).Named("Rim Confirm").Hidden();
    auto& body = ui::ContentOf(dialog);
    auto& item = ui::Row(body, theme::kPadding).Justify(Align::Center);
    panel.p_ConfirmItemIcon = ui::Picture(item).Size(160).Fitted(Fit::Contain);
    auto& price = ui::Row(item, 10);
    panel.p_ConfirmCurrencyIcon = ui::Picture(price, currency::Gold()).Size(52);
    panel.p_priceTxt = ui::Heading(price, "0").FontSize(52);
    panel.goldIcon = currency::Gold();
    panel.coinIcon = currency::Coins();
    auto& actions = ui::Row(body, theme::kGap);
    ui::Button(actions, Tr("common.cancel")).Grow().Cancels().OnClick(panel, &RimUIController::CancelPurchase);
    ui::PrimaryButton(actions, Tr("common.confirm")).Named("Confirm").Grow().OnClick(panel, &RimUIController::BuyRim);
    // Both fields hold the same dialog, so hiding it through one hides it for the other too.
    panel.UnlockConfirmPopup = dialog.GetObject();
    panel.confirmPopup = dialog.GetObject();
}

}  // namespace

namespace customization {

void BuildRimsPage(GarageLayout& garage, CustomizationUIController& tree, Camera& rimCamera) {
    auto& page = SidePage(garage, Tr("customize.rims"), "Customization Rims");
    // The hub and the customization controller keep the same page object.
    garage.hub.rimsCustomizationPanel = page.GetObject();
    tree.carRimsCustomizePanel = page.GetObject();
    tree.backFromRimsBtn = BackOf(page);
    auto& column = SideColumn(page).Pad(theme::kGap).Background(theme::kPanel).Border(theme::kLine);
    auto& panel = page.GetObject().Add<RimUIController>();
    panel.mainCam = garage.showroom.camera;
    panel.RimCam = rimCamera;

    auto& scroller = page.GetObject().Add<RimScroller>();
    auto& strip = ui::TabStrip(column);
    auto& list = ui::List(column, theme::kGap).Named("Rim List");
    scroller.scrollRect = list;
    for (const Section& section : kSections) {
        auto& part = ui::Column(*list.content, 8).Named(section.tab);
        ui::Heading(part, Tr(section.title)).FontSize(30);
        auto& grid = ui::Grid(part, kColumns, kCardHeight, 8);
        // The category is paired with its grid and not with the whole section, so the heading is
        // not part of what the panel gets.
        panel.categories.push_back({section.category, grid.GetObject()});
        AddRims(grid.GetObject(), panel, section.category);

        auto& tab = ui::Tab(strip, Tr(section.title)).Named(std::string(section.tab) + " Tab");
        tab.label->FontSize(28);
        // The tab remembers its own section and compares it with the scroller's fields at the
        // click, by which time they are set. What is neither black nor manufacture goes to the
        // custom section.
        Ref<Object> target = part.GetObject();
        tab.OnClick(scroller, [&scroller, target] {
            if (target == scroller.blackRimSection) return scroller.MoveToBlackRim();
            if (target == scroller.manufactureSection) return scroller.MoveToManufacture();
            scroller.MoveToCustom();
        });
        // A reference to the scroller's own field, so the assignment below fills that field. Any
        // category besides the first two lands in customSection, so a fourth row in the table
        // would need a case here and in the tab's handler.
        Ref<Object>& anchor = section.category == RimCategory::Black         ? scroller.blackRimSection
                              : section.category == RimCategory::Manufacture ? scroller.manufactureSection
                                                                             : scroller.customSection;
        anchor = part.GetObject();
    }

    // Added to the column and not to the list, so it stays in place while the rims scroll.
    auto& buy = ui::PrimaryButton(column, Tr("customize.buy")).Named("Buy Rim").WithIcon("shopping_cart").Hidden();
    buy.OnClick(panel, &RimUIController::BuyBtn);
    panel.buyButton = buy;
    BuildConfirm(garage, panel);
}

}  // namespace customization
