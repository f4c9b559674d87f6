/*
 * Builds the store page of the garage hub and wires its widgets to the components that run it.
 * BuildStore adds the store, ad and key exchange components to the page first, since the tabs and
 * cards made afterwards write references into them or bind their clicks to them. Catalogue items
 * become cards through AddItemCard, which leaves most texts as placeholders and hands the item to
 * the card's IAPItemButton. Cars take a separate path, with one hidden card per catalogue entry.
 * The crate popup and the footer banner come last and sit outside the page.
 */
#include "content/screens/garage/StoreScreen.h"

#include "content/cars/Cars.h"
#include "content/economy/EconomyTables.h"
#include "content/screens/Currency.h"
#include "content/screens/garage/GarageLayout.h"
#include "content/screens/garage/StoreArt.h"
#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/economy/crates/ContaineManager.h"
#include "game/economy/crates/CrateRewardPopup.h"
#include "game/economy/store/IAPItemButton.h"
#include "game/economy/store/OfferImageRotator.h"
#include "game/economy/store/StoreAdButtons.h"
#include "game/economy/store/StoreCarOffers.h"
#include "game/economy/store/StoreManager.h"
#include "game/economy/wallet/TopBarHUD.h"
#include "game/shell/hub/GarageManager.h"

namespace {

using SKV::IAP::IAPItemButton;
using SKV::IAP::IAPItemData;

// Shared by item cards, action cards and car offers, so that different kinds of card line up in
// one row.
constexpr Vec2 kCardSize{360, 540};
constexpr float kArtSize = 170;
constexpr Vec2 kBannerSize{560, 136};

/// Filled at run time; this stands in until then.
constexpr const char* kPending = " ";

// Picks one picture for an item. A crate wins over anything else it holds; a mix of rewards gets a
// general icon, and a single reward gets its own sign. An item with no positive amount falls
// through to the XP sign.
Sprite ArtOf(const IAPItemData& item) {
    if (item.isCrate) return store_art::Crate();
    // Each comparison counts as 0 or 1, so this is the number of different rewards, not their sum:
    // 500 gold with 2 keys gives 2 and takes the mixed icon, while 500 gold alone gives 1.
    const int kinds = (item.goldAmount > 0) + (item.coinsAmount > 0) + (item.keysAmount > 0) + (item.xpAmount > 0);
    if (kinds > 1) return Sprite::Icon("redeem", theme::kAccent);
    if (item.goldAmount > 0) return currency::Gold();
    if (item.coinsAmount > 0) return currency::Coins();
    if (item.keysAmount > 0) return currency::Keys();
    return currency::Xp();
}

// Being free is tested before the currency, so a free item shows the video sign whatever price it
// carries. An item that is neither free nor priced in gold gets the key sign.
Sprite PriceSign(const IAPItemData& item) {
    if (item.isFreeItem) return Sprite::Icon("smart_display", theme::kText);
    return item.IsGoldPriced() ? currency::Gold() : currency::Keys();
}

/// The badges along the top of an item card.
void AddBadges(Box& card, IAPItemButton& button) {
    // For the plated badges both the text and its parent object are stored, so that IAPItemButton
    // can write the words and also switch the whole plate. The free label has no plate, so its own
    // object is stored.
    auto& badges = ui::Row(card, 8).Named("Badges").Height(44);
    button.adBannerText = ui::Badge(badges, "AD", theme::kGood);
    button.adBannerImage = button.adBannerText->GetObject().Parent();
    button.freeBanner = ui::Label(badges, Tr("store.free")).Tint(theme::kGood).Bold().GetObject();
    button.discountText = ui::Badge(badges, kPending, theme::kBad);
    button.discountBadge = button.discountText->GetObject().Parent();
    button.bonusText = ui::Badge(badges, kPending, theme::kGood);
    button.bonusIndicator = button.bonusText->GetObject().Parent();
    button.specialBadgeText = ui::Badge(badges, kPending);
    button.specialBadgeObject = button.specialBadgeText->GetObject().Parent();
    // Takes up the slack in the row, which pushes the timer to the far end, away from the badges.
    ui::Spacer(badges);
    auto& timer = ui::Row(badges, 4).Named("Timer");
    ui::Icon(timer, "schedule", 30, theme::kMuted);
    button.timerText = ui::Note(timer, kPending);
    button.timerContainer = timer.GetObject();
}

/// A free item's counter of ads, and the countdown once its limit is reached.
void AddAdLimit(Box& card, IAPItemButton& button) {
    // The banner with the count starts visible and the countdown row starts hidden. They are
    // separate rows with separate references, so one can be shown without the other.
    auto& banner = ui::Row(card, 8).Named("Ad Limit").Justify(Align::Center);
    ui::Icon(banner, "smart_display", 30, theme::kMuted);
    button.adCounterText = ui::Note(banner, kPending).Named("Ad Count");
    button.adLimitBanner = banner.GetObject();

    auto& countdown = ui::Row(card, 8).Named("Reset Countdown").Justify(Align::Center).Hidden();
    button.resettingText = ui::Note(countdown, "Reseting...");
    button.countdownTimerText = ui::Label(countdown, "00:00:00").Named("Countdown").Tint(theme::kAccent).Bold();
    button.resetCountdownPanel = countdown.GetObject();
}

// Makes the card and fills in the references that its IAPItemButton works through. The pictures,
// the price colour and the ad rows are chosen here from the item, once; changing the button's
// iapItem later does not rebuild them.
IAPItemButton& AddItemCard(Object& row, const IAPItemData& item) {
    auto& card =
        ui::CardButton(row, item.itemId.empty() ? item.displayName : item.itemId).Size(kCardSize.x, kCardSize.y);
    card.GetBox().Gap(10).AlignItems(Align::Center);
    auto& button = card.GetObject().Add<IAPItemButton>();
    AddBadges(card.GetBox(), button);
    button.iconImage = ui::Picture(card, ArtOf(item)).Size(kArtSize).Fitted(Fit::Contain);
    button.nameText = ui::Heading(card, kPending).Named("Name").FontSize(34).Centered().Wrap();
    button.descriptionText = ui::Note(card, kPending).Named("Description").Centered().Wrap();
    ui::Spacer(card);
    // Paid items skip this, so their adCounterText, adLimitBanner and countdown references are not
    // set by this builder. Code in IAPItemButton that uses them has to allow for that.
    if (item.isFreeItem) AddAdLimit(card.GetBox(), button);

    auto& price = ui::Row(card, 10).Named("Price").Justify(Align::Center).Height(theme::kTouchSize).Pad({20, 0});
    price.Background(item.isFreeItem ? theme::kGood.Shaded(0.45f) : theme::kControl);
    ui::Picture(price, PriceSign(item)).Size(theme::kIconSize);
    button.priceText = ui::Heading(price, kPending).Named("Price Text").FontSize(40);
    auto& original = ui::Note(price, kPending).Named("Original Price");
    button.originalPriceText = original;

    button.NotificationDot = ui::Dot(card).Hidden().GetObject();
    button.iapItem = item;
    button.dailyAdLimit = item.dailyAdLimit;
    return button;
}

/// A card with one big action: the two ad buttons and the key exchange.
Button& AddActionCard(Object& row, std::string name, Sprite art, Caption title, Caption note, Caption action) {
    // Returns the action button, not the card. Callers that want to add to the card climb from the
    // button to its parent, so the button must stay a direct child of the card.
    auto& card = ui::Card(row).Named(std::move(name)).Size(kCardSize.x, kCardSize.y);
    card.Gap(10).AlignItems(Align::Center);
    // As high as the badge row of an item card, 44, so that the pictures of both kinds of card
    // start at the same level.
    ui::Spacer(card).Height(44);
    ui::Picture(card, std::move(art)).Size(kArtSize).Fitted(Fit::Contain);
    ui::Heading(card, std::move(title)).FontSize(34).Centered().Wrap();
    ui::Note(card, std::move(note)).Centered().Wrap();
    ui::Spacer(card);
    return ui::PrimaryButton(card, std::move(action));
}

// One builder for both rewards: the flag picks the amount, the texts and the pair of references in
// StoreAdButtons that are filled. The amount is read while building, so a later change to
// coinsReward or goldReward does not reach the title.
void AddAdButton(Object& row, SKV::Ads::StoreAdButtons& ads, bool coins) {
    const int reward = coins ? ads.coinsReward : ads.goldReward;
    auto& button = AddActionCard(row, coins ? "Coins Ad" : "Gold Ad", coins ? currency::Coins() : currency::Gold(),
                                 Tr(coins ? "store.ad_coins" : "store.ad_gold", Format::Grouped(reward)),
                                 Tr("store.ad_note"), Tr("store.ad_watch"));
    button.WithIcon("smart_display");
    // AddActionCard puts its button straight into the card, so the parent is the card itself. The
    // note then lands below the button, and starts hidden.
    Object& card = *button.GetObject().Parent();
    auto& unavailable = ui::Note(card, Tr("store.ad_unavailable")).Named("Unavailable").Centered().Hidden();
    (coins ? ads.watchAdForCoinsButton : ads.watchAdForGoldButton) = button;
    (coins ? ads.coinsAdUnavailableText : ads.goldAdUnavailableText) = unavailable.GetObject();
}

void AddItems(Object& row, const std::vector<IAPItemData>& items) {
    for (const IAPItemData& item : items) AddItemCard(row, item);
}

void AddExchange(Object& row, GameStoreManager& exchange) {
    // The gold amount goes into the two texts and nowhere else; the purchase is carried out by the
    // method passed as buy. Changing a number below therefore changes what the player reads, not
    // what is charged, and the two have to be kept in step.
    const auto offer = [&](const char* name, const char* title, int gold, void (GameStoreManager::*buy)()) {
        auto& button = AddActionCard(row, name, currency::Keys(), Tr(title), Tr("store.exchange_note", gold),
                                     Tr("store.exchange_buy", gold));
        button.WithIcon("diamond").OnClick(exchange, buy);
    };
    // The ten-key offer shows ten times the single price, 10 × 100 = 1000, so the texts promise no
    // discount.
    offer("Key", "store.exchange_one", 100, &GameStoreManager::BuyKeys_Single);
    offer("Ten Keys", "store.exchange_ten", 1000, &GameStoreManager::BuyKeys_Ten);
}

// A car's position in the catalogue is its identity throughout: the thumbnail, the argument of
// Open and the place in offers.cards all use the same index. Leaving a car out of this loop would
// shift the later cards against their indices.
void AddCarOffers(Object& row, StoreCarOffers& offers) {
    offers.database = cars::Catalogue();
    // std::ssize gives a signed count, which compares cleanly with the int index. With an empty
    // catalogue the loop makes no cards and just the note below is added.
    for (int index = 0; index < std::ssize(offers.database->cars); ++index) {
        const CarDefinition& car = offers.database->cars[index];
        // Every car gets a card, hidden at first. Which of them appear is left to StoreCarOffers,
        // which reaches them through its cards list.
        auto& card = ui::CardButton(row, "Car Offer " + std::to_string(index)).Size(kCardSize.x, kCardSize.y).Hidden();
        card.GetBox().Gap(10).AlignItems(Align::Center);
        ui::Picture(card, cars::Thumbnail(index)).Size(kCardSize.x - 48, 180).Fitted(Fit::Contain);
        ui::Heading(card, car.displayName).FontSize(34).Centered().Ellipsis();
        ui::Spacer(card);
        auto& price = ui::Row(card, 10).Justify(Align::Center).Height(theme::kTouchSize).Pad({20, 0});
        price.Background(theme::kControl);
        // The sign here and the amount on the next heading depend on the same flag,
        // unlockedByCoins. Change both together, or a gold price could stand beside a coin.
        ui::Picture(price, car.unlockedByCoins ? currency::Coins() : currency::Gold()).Size(theme::kIconSize);
        ui::Heading(price, Format::Grouped(car.unlockedByCoins ? car.coins : car.gold)).FontSize(40);
        // The index is captured by value, so each card keeps its own number after the loop has
        // moved on. The offers component is captured by reference and has to outlive the card's
        // clicks.
        card.OnClick(offers, [&offers, index] { offers.Open(index); });
        offers.cards.push_back(card.GetObject());
    }
    offers.emptyNote = ui::Note(row, Tr("store.cars_none")).Named("No Cars").Centered().GetObject();
}

void AddCratePopup(GarageLayout& garage) {
    auto& dialog = ui::Dialog(*garage.popups, Tr("crate.title"), 760).Named("Crate Popup").Hidden();
    // The crate manager and the popup's script share an object apart from the dialog. The dialog
    // is hidden at the start, and the scripts do not sit on the object that is hidden.
    auto& crates = scene::NewObject("Crates").Add<ContaineManager>();
    crates.config = economy::Crate();
    auto& popup = crates.GetObject().Add<CrateRewardPopup>();
    crates.crateRewardPopup = popup;
    popup.popup = dialog.GetObject();
    // Looked up once, while building, so the top bar has to exist by then. Inactive objects are
    // included because the bar may be switched off at that moment.
    popup.topBarHUD = scene::Find<TopBarHUD>(Search::IncludeInactive);

    ui::Picture(dialog, store_art::Crate()).Size(200).AlignSelf(Align::Center);
    // Adds one reward line and hands its two references back through the last parameters, which
    // are fields of the popup. Passing another line's fields by mistake would compile and would
    // overwrite that line's references.
    const auto line = [&dialog](const char* name, Sprite sign, Caption what, Ref<Object>& image, Ref<Label>& text) {
        // The row is the line's "image", so that a hidden line leaves no word behind.
        auto& row = ui::Row(dialog, 16).Named(name).Justify(Align::Center);
        image = row.GetObject();
        ui::Picture(row, std::move(sign)).Size(72);
        text = ui::Title(row, "0").Named("Amount").FontSize(72);
        ui::Label(row, std::move(what)).Tint(theme::kMuted);
    };
    line("Coins Line", currency::Coins(), Tr("crate.coins"), popup.coinsImg, popup.coinsTxt);
    line("Gold Line", currency::Gold(), Tr("crate.gold"), popup.goldsImg, popup.goldsTxt);
    line("Keys Line", currency::Keys(), Tr("crate.keys"), popup.keysImg, popup.keysTxt);
    line("Cars Line", Sprite::Icon("directions_car", theme::kAccent), Tr("crate.cars"), popup.carsImg, popup.carsTxt);
    ui::PrimaryButton(dialog, Tr("crate.ok")).Named("Close").Cancels().OnClick(popup, &CrateRewardPopup::Close);
}

void AddOfferBanner(GarageLayout& garage) {
    auto& banner = ui::CardButton(*garage.footer, "Offer Banner").Size(kBannerSize.x, kBannerSize.y);
    // Lays the picture and the column of words side by side.
    banner.GetBox().flow = Flow::Row;
    banner.GetBox().Gap(16).Pad({12, 8}).AlignItems(Align::Center).Border(theme::kAccent);
    auto& rotator = banner.GetObject().Add<OfferImageRotator>();
    rotator.offerImage = ui::Picture(banner).Size(240, 120).Fitted(Fit::Contain);
    rotator.offerButton = banner;
    auto& words = ui::Column(banner, 2).Grow();
    ui::Title(words, Tr("store.offers")).FontSize(48).Ellipsis();
    ui::Note(words, Tr("store.offers_note")).Ellipsis();
    using Destination = OfferImageRotator::StoreDestination;
    // The first two offers leave displaySeconds at the struct's default; the car sets it to 5.
    // Designated initializers must follow the order in which the fields are declared, so a new
    // field cannot go just anywhere in the braces.
    rotator.offers = {
        {.image = store_art::GoldOffer(), .storeDestination = Destination::Gold, .analyticsName = "gold"},
        {.image = store_art::CrateOffer(), .storeDestination = Destination::Crates, .analyticsName = "crate"},
        {.image = cars::Thumbnail(20),
         .storeDestination = Destination::Cars,
         .displaySeconds = 5,
         .analyticsName = "car"}};
}

}  // namespace

// The order matters at several points: components before the widgets that refer to them, tab
// buttons before their dots and clicks, and each tab's list before its cards.
void BuildStore(GarageLayout& garage) {
    const SKV::IAP::StoreCatalogue& catalogue = economy::Store();
    auto& page = garage.AddHubPage(Tr("store.title")).Named("Store");
    garage.hub.storePanel = page.GetObject();
    auto& store = page.GetObject().Add<StoreManager>();
    garage.hub.storeManager = store;
    auto& ads = page.GetObject().Add<SKV::Ads::StoreAdButtons>();
    auto& exchange = page.GetObject().Add<GameStoreManager>();

    auto& top = ui::Row(ui::ContentOf(page), 24).Height(theme::kTouchSize);
    auto& tabs = ui::TabStrip(top);
    // Pairs each caption key with the address of the field that will hold the tab's button, so
    // that the loop can create the tabs in this order and store each one through the pointer.
    const std::pair<const char*, Ref<Button>*> tabButtons[] = {{"store.tab.gold", &store.goldBtn},
                                                               {"store.tab.coins", &store.coinBtn},
                                                               {"store.tab.crates", &store.cratesBtn},
                                                               {"store.tab.bundles", &store.bundlesBtn},
                                                               {"store.tab.cars", &store.carBtn}};
    for (const auto& [key, button] : tabButtons) *button = ui::Tab(tabs, Tr(key));
    // The dots are stored by position: 0 for gold, 1 for coins, 2 for crates. Bundles and cars
    // have none, so a tab's number is not in general a valid index here. The double star goes from
    // pointer to reference to button.
    for (Ref<Button>* dotted : {&store.goldBtn, &store.coinBtn, &store.cratesBtn})
        store.notificationDot.push_back(ui::Dot(**dotted).Hidden().GetObject());
    store.goldBtn->OnClick(store, &StoreManager::OnGoldTabClicked);
    store.coinBtn->OnClick(store, &StoreManager::OnCoinTabClicked);
    store.cratesBtn->OnClick(store, &StoreManager::OnCratesTabClicked);
    store.bundlesBtn->OnClick(store, &StoreManager::OnBundlesTabClicked);
    store.carBtn->OnClick(store, &StoreManager::OnCarTabClicked);
    ui::Spacer(top);
    auto& counter = ui::Row(top, 10).Named("Ads Today");
    ui::Icon(counter, "smart_display", theme::kIconSize, theme::kMuted);
    ui::Note(counter, Tr("store.ads_today"));
    ads.adCounterText = ui::Heading(counter, "0/10").Named("Ad Counter");
    ads.resetTomorrowText = ui::Label(counter, "resets tomorrow").Named("Resets").Tint(theme::kAccent).Hidden();

    // Creates one tab's scrolling list and yields two different objects: content receives the list
    // as a whole, for showing and hiding, while the return value is the inner box that cards are
    // added to. The lists start hidden.
    const auto tab = [&page](const char* name, Ref<Object>& content) -> Object& {
        auto& list = ui::HorizontalList(ui::ContentOf(page), 20).Named(name).Hidden();
        list.content->AlignItems(Align::Start);
        content = list.GetObject();
        return *list.content;
    };
    // The order of the calls is the order in the row: the ad card comes before the gold items, and
    // before the coin items in the next tab. In the crates tab the key exchange follows the items.
    Object& gold = tab("Gold Items", store.goldContents);
    AddAdButton(gold, ads, false);
    AddItems(gold, catalogue.gold);
    Object& coins = tab("Coin Items", store.coinContents);
    AddAdButton(coins, ads, true);
    AddItems(coins, catalogue.coin);
    Object& crates = tab("Crate Items", store.cratesContents);
    AddItems(crates, catalogue.crates);
    AddExchange(crates, exchange);
    AddItems(tab("Bundle Items", store.bundlesContents), catalogue.bundles);
    Object& carTab = tab("Car Offers", store.carContents);
    // The component goes on the list object that tab has just stored in carContents, while the
    // cards go into the inner box. The line above must run first, as it fills that reference.
    AddCarOffers(carTab, store.carContents->GetOrAdd<StoreCarOffers>());

    auto& button = garage.AddMenuButton("storefront", Tr("store.title")).Named("Store");
    button.OnClick(garage.hub, &GarageManager::ShowStore);
    garage.hub.storeNotificationDot = ui::Dot(button).Hidden().GetObject();

    AddCratePopup(garage);
    AddOfferBanner(garage);
}
