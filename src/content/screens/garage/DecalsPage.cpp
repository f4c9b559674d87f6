/*
 * Builds the decals page and connects its widgets to the components that run it. BuildDecalsPage
 * first creates the prices, a second camera and the controllers, because the helpers that follow
 * store references to their widgets in those controllers. DecalsPanel, DecalSelectManager and
 * DecalProjection sit together on the page object: clicks on tabs, poses, modes and buttons go to
 * them, and they share the decal camera. The footer and checkout have components of their own,
 * with one slot or bar for each decal a car may carry. Most of the sticker cards are made later,
 * through templates handed to the category grids.
 */
#include "content/cars/CarDecals.h"
#include "content/cars/Cars.h"
#include "content/screens/Currency.h"
#include "content/screens/garage/CustomizationPage.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/paint/DecalPainter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/garage/camera/GarageOrbitCamera.h"
#include "game/garage/customization/CustomizationUIController.h"
#include "game/garage/decals/CheckOutPanel.h"
#include "game/garage/decals/DecalProjection.h"
#include "game/garage/decals/DecalSelectManager.h"
#include "game/garage/decals/DecalsPanel.h"
#include "game/garage/decals/DecalsTextureHolder.h"
#include "game/garage/decals/painting/DecalsHandler.h"
#include "game/garage/decals/panel/DecalCategorySlotPopulator.h"
#include "game/garage/decals/panel/ResetDecalUI.h"
#include "game/garage/decals/panel/SymbolsDecalPanel.h"
#include "game/garage/decals/placing/CameraImageHandler.h"
#include "game/shell/hub/GarageManager.h"

namespace {

constexpr int kColumns = 4;
// The sticker area is 2 * 150 + 8 = 308 high. Grid rows take 150 - 24 = 126 each, so two rows and
// their gap of 8 use 260 and leave 48 for the category's heading.
constexpr float kSlotHeight = 150;
// The picture, a gap of 2, the 24 coin and 8 of padding come to 118, which fits the 126 of a grid
// row. A larger sticker needs a larger kSlotHeight.
constexpr float kStickerSize = 84;
constexpr float kTabSize = 50;
constexpr float kFooterSlot = 64;
constexpr float kPoseWidth = 120;
constexpr float kHandleWidth = 56;
// Used only for the drawer's slide distance. Changing it does not resize the column, which comes
// from SideColumn.
constexpr float kSideWidth = 520;

// Matched to cars::DecalCategories() by position, so both lists must keep the same order. The
// lookup wraps around: with nine keys, a category at index 9 would take the heading at index 0.
constexpr const char* kCategoryKeys[] = {"decals.national", "decals.makes", "decals.events",
                                         "decals.casual",   "decals.club",  "decals.police",
                                         "decals.taxi",     "decals.flags", "decals.textures"};

// Without a texture holder the sprite has no texture but keeps its name, such as "decal 12". The
// holder therefore has to exist before the icons are made if they are to show a picture.
Sprite StickerIcon(int decalIndex) {
    const DecalsTextureHolder* library = DecalsTextureHolder::TryGetExisting();
    std::shared_ptr<Texture> texture = library ? library->GetDecalSprite(decalIndex) : nullptr;
    return {std::move(texture), "decal " + std::to_string(decalIndex)};
}

/// Around the car on the stand: front, left, right (the first shown) and rear.
std::vector<Pose> CameraPoses(const Object& stand) {
    // The aim point lies 0.75 above the stand's origin, so the cameras look at the body of the car
    // and not at the floor.
    const Vec3 middle = stand.Position() + Vec3(0.f, 0.75f, 0.f);
    std::vector<Pose> poses;
    // The order is the pose number used by the pose buttons and MoveCamera, so it must match the
    // row in AddPoses. With the stand at the origin, the third offset puts the eye at (6.2, 1.75,
    // 0.3), looking along (-6.2, -1, -0.3), slightly downwards.
    for (const Vec3& offset :
         {Vec3(0.6f, 1.0f, 6.2f), Vec3(-6.2f, 1.0f, 0.3f), Vec3(6.2f, 1.0f, 0.3f), Vec3(0.6f, 1.0f, -6.2f)}) {
        const Vec3 eye = middle + offset;
        poses.push_back({eye, math::LookRotation(middle - eye)});
    }
    return poses;
}

Camera& AddDecalCamera(const GarageLayout& garage) {
    auto& camera = scene::NewObject("Decal Camera").Add<Camera>();
    camera.fieldOfView = 40.f;
    camera.farPlane = 60.f;
    // Takes the showroom camera's background, so going from one view to the other does not change
    // the backdrop.
    camera.background = garage.showroom.camera.background;
    camera.smoothEdges = true;
    camera.keepsStillPicture = true;
    // Starts disabled and is not enabled anywhere in this builder; that is left to the components
    // that receive the camera.
    camera.SetEnabled(false);
    return camera;
}

/// One sticker's card: its icon, its price and the outline that marks it as chosen.
DecalSlot& StickerCard(Object& grid, DecalSelectManager& editor, DecalType type, int decal) {
    auto& card = ui::CardButton(grid, "Sticker");
    card.GetBox().Gap(2).Pad({4, 4}).AlignItems(Align::Center);
    ui::Picture(card, StickerIcon(decal)).Named("Icon").Size(kStickerSize).Fitted(Fit::Contain);
    auto& price = ui::Row(card, 4).Named("Price");
    // Needs the prices in place, so BuildDecalsPage adds DecalPricingHandler before it calls
    // AddStickers. Only the currency icon is chosen from the cost here; the amount stays "0" and
    // its label goes to the slot.
    const DecalPricing cost = DecalPricingHandler::GetPrice(type);
    auto& coin = ui::Picture(price, cost.isGold ? currency::Gold() : currency::Coins()).Size(24);
    auto& amount = ui::Label(price, "0").FontSize(22);
    auto& outline = ui::Shape(card, theme::kClear, theme::kCorner).Named("Outline").Stretch().Border(theme::kGood, 4);
    // Keeps the outline out of the card's layout, so it covers the whole card instead of taking a
    // place below the price.
    outline.GetRect().ignoreLayout = true;
    outline.GetObject().SetActive(false);

    // Lasts until the return, so the slot is added, filled and bound to its click within one
    // scope. Cards are also made after the page is built, through the slot templates, so this
    // function opens a scope itself.
    const BuildScope scope;
    auto& slot = card.GetObject().Add<DecalSlot>();
    slot.decalSelectManager = editor;
    slot.decalType = type;
    slot.greenOutline = outline.GetObject();
    slot.priceText = amount;
    slot.priceIcon = coin;
    slot.coinSprite = currency::Coins();
    slot.goldSprite = currency::Gold();
    card.OnClick(slot, &DecalSlot::TryToSelect);
    return slot;
}

/// A category's grid, filled the first time the category shows. The flags follow their list of pictures.
void AddCategoryGrid(Box& grid, DecalSelectManager& editor, const cars::DecalCategory& category) {
    // The templates below are stored and run after this call has ended, so they keep a Ref and
    // their own copy of the category. The editor must still exist when a card is made.
    const Ref<DecalSelectManager> owner(editor);
    if (category.type == DecalType::Flags) {
        // Flags get their first card at once, while the page is being built; the panel uses it as
        // its uiSlot and has the template for further ones.
        DecalSlot& first = StickerCard(grid, editor, category.type, category.first);
        first.GetObject().name = "Image (0)";
        first.indexOffset = category.first;
        auto& symbols = grid.GetObject().Add<SymbolsDecalPanel>();
        symbols.uiSlot = first.GetObject();
        symbols.decalSlotParent = grid.GetObject();
        // The list covers the whole category, including the card already made, so entry 0 belongs
        // to "Image (0)".
        for (int i = 0; i < category.count; ++i) symbols.decalsForUI.push_back(StickerIcon(category.first + i));
        symbols.slotTemplate = [owner, category](Object& parent, int i) -> DecalSlot& {
            DecalSlot& slot = StickerCard(parent, *owner, category.type, category.first + i);
            // The number in the name counts from zero within the category and indexOffset holds
            // the category's first decal. If the category starts at 100, card 3 is named "Image
            // (3)" and shows decal 103.
            slot.GetObject().name = fmt::format("Image ({0})", i);
            slot.indexOffset = category.first;
            return slot;
        };
        return;
    }
    auto& populator = grid.GetObject().Add<DecalCategorySlotPopulator>();
    populator.targetSlotCount = category.count;
    populator.firstGeneratedDecalIndex = category.first;
    populator.slotTemplate = [owner, category](Object& parent) -> DecalSlot& {
        // ChildCount is read before the new card joins the grid, so it equals the number of cards
        // already there. In a category starting at 40 with six cards, the next one shows decal 46.
        // Any other child in the grid would shift the icons.
        return StickerCard(parent, *owner, category.type, category.first + parent.ChildCount());
    };
}

void AddStickers(Box& column, DecalSelectManager& editor, DecalsPanel& frame) {
    auto& strip = ui::Grid(column, 5, kTabSize, 6).Named("Categories");
    // The category pages are stacked in the same place and all start hidden, as do the tab marks.
    // Showing one of them is up to DecalsPanel::SwitchTab.
    auto& grids = ui::Stack(column).Named("Stickers").Height(2 * kSlotHeight + 8);
    const std::vector<cars::DecalCategory>& categories = cars::DecalCategories();
    for (size_t c = 0; c < categories.size(); ++c) {
        const cars::DecalCategory& category = categories[c];
        auto& tab = ui::CardButton(strip, std::string("Category ") + DecalTypeName(category.type).data());
        tab.GetBox().Pad({4, 4}).AlignItems(Align::Center);
        ui::Picture(tab, StickerIcon(category.first)).Size(kTabSize - 8).Fitted(Fit::Contain);
        auto& mark =
            ui::Shape(tab, theme::kClear, theme::kCorner).Named("Mark").Stretch().Border(theme::kAccent, 3).Hidden();
        mark.GetRect().ignoreLayout = true;
        // categoryMarks, allTabs and decalsPanel each gain one entry per pass, so one index finds
        // the mark, tab and page of the same category. Skipping a category in only one of them
        // would break that.
        frame.categoryMarks.emplace_back(mark.GetObject());
        frame.allTabs.emplace_back(tab.background);
        // A fresh constant for each tab, captured by value, since the loop counter has moved on by
        // the time the tab is clicked.
        const int index = static_cast<int>(c);
        tab.OnClick(frame, [&frame, index] { frame.SwitchTab(index); });

        auto& page = ui::Column(grids, 6).Named(std::string(DecalTypeName(category.type))).Stretch().Hidden();
        ui::Heading(page, Tr(kCategoryKeys[c % std::size(kCategoryKeys)])).FontSize(28);
        frame.decalsPanel.emplace_back(page.GetObject());
        AddCategoryGrid(ui::Grid(page, kColumns, kSlotHeight - 24, 8), editor, category);
    }
}

/// Each toggle of the row, when turned on, turns the others off and is chosen; one stays on.
std::vector<Ref<Toggle>> ChoiceRow(Box& row, const std::vector<std::pair<std::string, Caption>>& choices,
                                   Component& owner, std::function<void(int)> chosen) {
    // Shared by the handlers, which outlive this call. The list is filled before the first handler
    // is added, so each of them sees the whole row.
    auto toggles = std::make_shared<std::vector<Ref<Toggle>>>();
    for (const auto& [name, text] : choices) toggles->emplace_back(customization::ChoiceToggle(row, text).Named(name));
    for (size_t i = 0; i < toggles->size(); ++i) {
        (*toggles)[i]->onValueChanged.Add(owner, [toggles, i, chosen](bool on) {
            std::vector<Ref<Toggle>>& all = *toggles;
            if (!on) {
                // Turning off the only active toggle, for example by tapping the current choice
                // again, turns it straight back on. This is done silently, so chosen does not run
                // a second time for the same choice.
                if (std::ranges::none_of(all, [](const Ref<Toggle>& t) { return t && t->IsOn(); }))
                    all[i]->SetOnWithoutNotify(true);
                return;
            }
            for (size_t k = 0; k < all.size(); ++k) {
                // Also silent, so the handlers of the other toggles do not run their own off
                // branch in the middle of this change.
                if (k != i && all[k]) all[k]->SetOnWithoutNotify(false);
            }
            chosen(static_cast<int>(i));
        });
    }
    // The caller gets a copy of the list; the handlers go on using the shared one.
    return *toggles;
}

std::vector<Ref<Toggle>> AddModes(Box& column, DecalProjection& placing) {
    auto& modes = ui::Row(column, 6).Named("Modes");
    // Indexed by the toggle's position, so the order must match the choices passed below: 0 moves,
    // 1 scales, 2 rotates.
    static constexpr void (DecalProjection::* kModes[])() = {
        &DecalProjection::SetMoveMode, &DecalProjection::SetScaleMode, &DecalProjection::SetRotateMode};
    // ChoiceRow calls back only when a toggle changes, so the starting mode has to be set
    // directly.
    placing.SetMoveMode();
    return ChoiceRow(modes,
                     {{"decals.move", Tr("decals.move")},
                      {"decals.scale", Tr("decals.scale")},
                      {"decals.rotate", Tr("decals.rotate")}},
                     placing, [&placing](int i) { (placing.*kModes[i])(); });
}

/// The pose buttons, and a picture of the car from the pose in view.
std::vector<Ref<Toggle>> AddPoses(Box& column, DecalsPanel& frame, CameraImageHandler& pictures) {
    auto& row = ui::Row(column, 6).Named("Camera Poses").Height(64);
    auto& view = ui::Stack(row).Named("Pose Picture").Size(kPoseWidth, 56).Background(theme::kWell, 8);
    auto& picture = ui::Picture(view).Named("Picture").Size(kPoseWidth - 8, 48).Fitted(Fit::Contain).LeftToRight();
    pictures.cameraImageSprite = picture;
    // Views 0, 1 and 2 are added first, and the insert then repeats entry 1 at position 2. The
    // result is 0, 1, 1, 2, one picture for each of the four pose buttons in their order.
    for (int view = 0; view < 3; ++view) pictures.allCameraImageSprites.push_back(cars::Silhouette(0, view));
    // The left side shows the right side's picture, mirrored; the rear comes last.
    pictures.allCameraImageSprites.insert(pictures.allCameraImageSprites.begin() + 2,
                                          pictures.allCameraImageSprites[1]);
    // The frame is the handlers' owner and is captured directly. The picture handler is not, so it
    // is held by a Ref that is tested before use.
    const Ref<CameraImageHandler> shown(pictures);
    return ChoiceRow(row,
                     {{"decals.front", Tr("decals.front")},
                      {"decals.left", Tr("decals.left")},
                      {"decals.right", Tr("decals.right")},
                      {"decals.rear", Tr("decals.rear")}},
                     frame, [&frame, shown](int pose) {
                         frame.MoveCamera(pose);
                         if (shown) shown->SwitchCameraImage(pose);
                     });
}

/// A tab on the column's edge that slides the column out of the way, and back.
void AddDrawerHandle(Box& column, DecalsPanel& frame) {
    auto& handle = ui::Button(column, "<").Named("Drawer").Size(kHandleWidth, 140);
    // Without this the handle would take up a row of its own in the column.
    handle.GetRect().ignoreLayout = true;
    handle.At(Anchor::Right, {-kHandleWidth, 0}).Pivot(Anchor::Left);
    handle.label->FontSize(40);
    // The handle has this one action, so OpenPanel has to serve for both opening and shutting.
    handle.OnClick(frame, &DecalsPanel::OpenPanel);
    frame.texts.emplace_back(handle.label);
    frame.panel = column.GetObject();
    // Negative because the column leaves to the left. The extra gap carries it past its own width:
    // a gap of 20 would give -540.
    frame.shutX = -(kSideWidth + theme::kGap);
}

void AddFooter(Box& page, DecalSelectManager& editor) {
    // Attached to the page's content and not to the column, so the footer neither slides with the
    // drawer nor belongs to the column's canvas group.
    auto& bar = ui::Row(ui::ContentOf(page), 6).Named("Decal Footer").Height(kFooterSlot + 16);
    bar.Pad({8, 8}).Background(theme::kPanel).Border(theme::kLine).AlignSelf(Align::End);
    auto& footer = bar.GetObject().Add<DecalFooter>();
    // The 10 is written by hand, while the number of cells below follows kMaxDecals. A new limit
    // has to be entered here as well.
    footer.decalCountText = ui::Label(bar, "0 / 10").Rich().FontSize(28).Named("Count");
    for (int i = 0; i < DecalSelectManager::kMaxDecals; ++i) {
        auto& cell = ui::Stack(bar).Named("Footer Slot").Size(kFooterSlot);
        cell.Background(theme::kCard).Border(theme::kLine);
        auto& filled = ui::Picture(cell).Named("Icon").Size(kFooterSlot - 8).Fitted(Fit::Contain);
        auto& remove = ui::IconButton(cell, "close", 28).Named("Delete").At(Anchor::TopRight, {-6, -6});
        remove.GetRect().ignoreLayout = true;
        auto& slot = cell.GetObject().Add<DecalFooterSlot>();
        // The slot gets the same picture twice, as a widget whose sprite can be set and as an
        // object that can be switched on and off.
        slot.icon = filled;
        slot.filled = filled.GetObject();
        slot.deleteButton = remove.GetObject();
        remove.OnClick(slot, &DecalFooterSlot::DeleteDecal);
        footer.allDecalFooterSlots.emplace_back(slot);
    }
    auto& reset = ui::DangerButton(bar, Tr("decals.reset")).Named("Reset Decals").WithIcon("delete_sweep");
    // Resetting goes to the editor, which manages the decals; the footer keeps only the button's
    // object.
    reset.OnClick(editor, &DecalSelectManager::ResetAllDecals);
    footer.resetButton = reset.GetObject();
}

void AddCheckout(GarageLayout& garage, DecalSelectManager& editor, Ref<CanvasGroup> faded) {
    auto& dialog = ui::Dialog(*garage.popups, Tr("decals.checkout"), 760).Named("Decal Checkout").Hidden();
    auto& checkout = dialog.GetObject().Add<CheckOutPanel>();
    checkout.panel = dialog.GetObject();
    // The same canvas group that the editor holds, so both act on the one column behind the
    // dialog.
    checkout.decalsPanelGroup = faded;
    auto& body = ui::ContentOf(dialog);
    auto& bars = ui::Grid(body, 2, 64, 8).Named("Bars");
    // Bars are made in advance for the largest possible number of decals and stay hidden until
    // needed. Ten of them would fill five rows of the two-column grid.
    for (int i = 0; i < DecalSelectManager::kMaxDecals; ++i) {
        auto& row = ui::Row(bars, 8).Named("Bar").Pad({8, 4}).Background(theme::kCard).Hidden();
        auto& bar = row.GetObject().Add<CheckOutBar>();
        bar.icon = ui::Picture(row).Size(52).Fitted(Fit::Contain);
        // The coin is only a starting picture. The bar also receives both currency sprites,
        // because a decal can cost either.
        bar.currencyIcon = ui::Picture(row, currency::Coins()).Size(28);
        bar.priceText = ui::Label(row, "0").FontSize(26).Grow();
        bar.coinIcon = currency::Coins();
        bar.goldIcon = currency::Gold();
        ui::IconButton(row, "delete", 48).Named("Take Off").OnClick(bar, &CheckOutBar::RemoveDecal);
        checkout.allCheckOutBars.emplace_back(bar);
    }
    auto& totals = ui::Row(body, theme::kPadding).Justify(Align::Center).Named("Totals");
    ui::Picture(totals, currency::Coins()).Size(40);
    checkout.silverPriceText = ui::Heading(totals, "0").FontSize(40);
    ui::Picture(totals, currency::Gold()).Size(40);
    checkout.goldPriceText = ui::Heading(totals, "0").FontSize(40);
    // The underscore is there because short is a C++ keyword.
    auto& short_ = ui::Row(body, 8).Named("Not Enough").Justify(Align::Center).Hidden();
    ui::Icon(short_, "error", 32, theme::kBad);
    ui::Label(short_, Tr("decals.short")).Tint(theme::kBad);
    checkout.notEnoughCoins = short_.GetObject();
    auto& actions = ui::Row(body, theme::kGap);
    ui::Button(actions, Tr("common.cancel")).Named("Close").Cancels().Grow().OnClick(checkout, &CheckOutPanel::Close);
    auto& buy = ui::PrimaryButton(actions, Tr("customize.buy")).Named("Buy Decals").WithIcon("shopping_cart").Grow();
    buy.OnClick(checkout, &CheckOutPanel::Buy);
    checkout.buyButton = buy;

    // A separate dialog beside the checkout, not inside it, so hiding one does not hide the other.
    // CheckOutPanel runs both: Buy answers the first dialog, OnConfirmationBuy the second.
    auto& confirm = ui::Dialog(*garage.popups, Tr("decals.confirm")).Named("Decal Confirm").Hidden();
    auto& inner = ui::ContentOf(confirm);
    auto& price = ui::Row(inner, theme::kPadding).Justify(Align::Center);
    ui::Picture(price, currency::Coins()).Size(48);
    checkout.confirmationPanelCoinText = ui::Heading(price, "0").FontSize(48);
    ui::Picture(price, currency::Gold()).Size(48);
    checkout.confirmationPanelGoldText = ui::Heading(price, "0").FontSize(48);
    auto& answers = ui::Row(inner, theme::kGap);
    ui::Button(answers, Tr("common.cancel")).Cancels().Grow().OnClick(checkout, &CheckOutPanel::OnConfirmationCancel);
    ui::PrimaryButton(answers, Tr("common.confirm"))
        .Named("Confirm")
        .Grow()
        .OnClick(checkout, &CheckOutPanel::OnConfirmationBuy);
    checkout.confirmationPanel = confirm.GetObject();
    // Connects the editor to the finished panel. The page's Checkout button calls the editor,
    // which reaches the dialog through this field.
    editor.checkOutPanel = checkout;
}

/// The mesh painter of the car in use, and the handler that gives it its picture, angle, scale and camera.
void AddPainter(Object& page, GarageLayout& garage, Camera& camera) {
    auto& painter = page.Add<DecalPainter>();
    // The painter, its handler and DecalProjection must all have the same decal camera, so that a
    // sticker is painted from the view in which it was placed.
    painter.camera = camera;
    auto& handler = page.Add<DecalsHandler>();
    handler.paintDecalScript = painter;
    handler.mainCam = garage.showroom.camera;
    handler.decalCam = camera;
    // Read once, while the page is built. Without a texture holder at that moment, allDecals is
    // left as it was.
    if (const DecalsTextureHolder* library = DecalsTextureHolder::TryGetExisting())
        handler.allDecals = library->allDecalsTextures;
}

}  // namespace

namespace customization {

void BuildDecalsPage(GarageLayout& garage, CustomizationUIController& tree) {
    auto& page = SidePage(garage, Tr("customize.decals"), "Customization Decals");
    tree.carDecalsCustomizationPanel = page.GetObject();
    tree.backFromDecalsPanel = BackOf(page);
    // Has to come before AddStickers, whose flag category asks for a price as soon as its first
    // card is made.
    scene::NewObject("Decal Prices").Add<DecalPricingHandler>().allDecalPricings = cars::DecalPrices();

    Camera& camera = AddDecalCamera(garage);
    auto& moves = camera.GetObject().Add<DecalCameraMovement>();
    moves.decalCameraPositions = CameraPoses(garage.showroom.stand);
    // Places the camera at its first pose without a movement. There are four poses, so kFirstPose
    // must stay between 0 and 3.
    camera.GetObject().SetPose(moves.decalCameraPositions[DecalsPanel::kFirstPose]);

    auto& column = SideColumn(page).Pad(theme::kGap).Background(theme::kPanel).Border(theme::kLine);
    auto& faded = column.GetObject().Add<CanvasGroup>();
    auto& frame = page.GetObject().Add<DecalsPanel>();
    frame.mainCam = garage.showroom.camera;
    frame.orbitCamera = garage.showroom.camera.GetObject().Get<GarageOrbitCamera>();
    frame.settingButton = garage.hub.topBarSettingsBtn;
    frame.decalCam = camera;
    frame.cameraMovement = moves;

    auto& placing = page.GetObject().Add<DecalProjection>();
    placing.camera = camera;
    // Limits placing to objects on the car's layer.
    placing.paintLayer = LayerMask(Layer::Car);
    placing.orbitCamera = garage.showroom.camera.GetObject().Get<GarageOrbitCamera>();

    auto& editor = page.GetObject().Add<DecalSelectManager>();
    editor.decalProjection = placing;
    frame.decalProjection = placing;
    editor.carSpawnPoint = garage.showroom.stand;
    editor.canvasGroup = faded;

    // The calls from here to the action row set the order in the column from top to bottom:
    // stickers, modes, poses, buttons. The drawer handle takes no part in the layout.
    AddStickers(column, editor, frame);
    auto& resets = page.GetObject().Add<ResetDecalUI>();
    // ChoiceRow's toggles are handed on so that the mode and pose rows can be put back to their
    // defaults.
    resets.toggleDefultAction = AddModes(column, placing);
    resets.toggleDefultCam = AddPoses(column, frame, page.GetObject().Add<CameraImageHandler>());
    AddDrawerHandle(column, frame);
    auto& actions = ui::Row(column, theme::kGap).Height(theme::kTouchSize);
    auto& apply = ui::PrimaryButton(actions, Tr("customize.apply")).Named("Apply Decal").WithIcon("check").Grow();
    apply.OnClick(editor, &DecalSelectManager::ApplyDecal);
    editor.applyButton = apply;
    auto& pay = ui::Button(actions, Tr("decals.checkout")).Named("Checkout").WithIcon("shopping_cart").Grow();
    pay.OnClick(editor, &DecalSelectManager::TryToCheckOut);
    auto& badge = ui::Shape(pay, theme::kAccent, 16).Named("Badge").Size(32).At(Anchor::TopRight, {-6, -6});
    // Lets the badge sit on the button's corner without pushing its icon and text aside.
    badge.GetRect().ignoreLayout = true;
    auto& count = ui::Row(badge, 0).Stretch().Justify(Align::Center);
    editor.checkoutCountText = ui::Label(count, "0").FontSize(22).Tint(theme::kWhite);
    editor.checkoutCountObject = badge.GetObject();

    AddFooter(page, editor);
    AddCheckout(garage, editor, faded);
    AddPainter(page.GetObject(), garage, camera);
}

}  // namespace customization
