/*
 * Builds the customization pages of the garage and wires them to one `CustomizationUIController`,
 * called the tree here, which sits on the home page. The home and the visual page are columns of
 * buttons that lead on; the paint page is an editor with an `HSVColorPickerMobile` of its own.
 * Pages that the hub also has to know are stored twice, in the hub and in the tree. The
 * `customization` helpers give the pages their common shape and are shared with the other editors,
 * whose builders are called last.
 */
#include "content/screens/garage/CustomizationScreens.h"

#include "content/screens/garage/CustomizationPage.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/garage/customization/CustomizationBottonSetting.h"
#include "game/garage/customization/CustomizationUIController.h"
#include "game/garage/paint/HSVColorPickerMobile.h"
#include "game/shell/hub/GarageManager.h"

namespace {

constexpr float kSideWidth = 520;
constexpr float kStatsWidth = 480;
constexpr float kWheelSize = 400;
constexpr float kDotSize = 36;
constexpr float kBarHeight = 32;

using customization::BackOf;
using customization::SideColumn;
using customization::SidePage;

// Gives the button only its look. The callers store it in the tree, and no click is bound here, so
// the wiring is left to the controller.
Button& PageButton(Object& column, std::string icon, Caption text) {
    auto& button = ui::Button(column, std::move(text)).Height(104).WithIcon(std::move(icon));
    button.GetBox().Justify(Align::Start).Gap(20).Background(theme::kPanel).Border(theme::kLine);
    button.label->FontSize(44);
    button.icon->Tint(theme::kAccent).Size(52);
    return button;
}

void BuildHome(GarageLayout& garage, Box& page, CustomizationUIController& tree) {
    garage.hub.carCustomizationPanel = page.GetObject();
    tree.customizationPanel = page.GetObject();
    // The tree needs the hub to get back to the garage's own screens, and the hub needs this page
    // to open it, so each is given the other's part.
    tree.garageManager = garage.hub;
    auto& column = SideColumn(page);
    tree.visualBtn = PageButton(column, "palette", Tr("customize.visual")).Named("Visual");
    tree.tuningBtn = PageButton(column, "tune", Tr("customize.tuning")).Named("Tuning");
    tree.upgradeBtn = PageButton(column, "build", Tr("customize.upgrade")).Named("Upgrade");

    auto& stats = ui::Stack(ui::ContentOf(page)).Named("Stats").Size(kStatsWidth, 420);
    // The stats hang in the top right corner of the content. Left in the layout, they would take
    // space from the column of buttons.
    stats.GetRect().ignoreLayout = true;
    stats.At(Anchor::TopRight);
    garage.hub.carCustomizationContentParent = stats.GetObject();
}

void BuildVisual(GarageLayout& garage, CustomizationUIController& tree) {
    auto& page = SidePage(garage, Tr("customize.visual"), "Customization Visual");
    garage.hub.visualCustomizationPanel = page.GetObject();
    tree.visualCustomizationPanel = page.GetObject();
    // `SidePage` has already made the Back button, so this only looks it up; the tree decides
    // where it leads.
    tree.backFromVisualBtn = BackOf(page);
    auto& column = SideColumn(page);
    tree.paintBtn = PageButton(column, "format_paint", Tr("customize.paint")).Named("Paint");
    tree.rimsBtn = PageButton(column, "tire_repair", Tr("customize.rims")).Named("Rims");
    tree.platesBtn = PageButton(column, "pin", Tr("customize.plates")).Named("Plates");
    tree.decalsCustomBtn = PageButton(column, "texture", Tr("customize.decals")).Named("Decals");
}

/// A slider whose track shows one of the picker's bars.
Slider& Bar(Object& parent, Caption name, Ref<Picture>& background) {
    auto& row = ui::Column(parent, 4);
    ui::Note(row, std::move(name));
    // Kept left to right in both languages, so that the slider's direction always agrees with the
    // picture on its track.
    auto& slider = ui::Slider(row).LeftToRight();
    slider.track->Height(kBarHeight).Rounded(kBarHeight / 2);
    slider.track->Tint(theme::kWhite).Border(theme::kLine);
    // The usual fill would cover the part of the bar before the handle, and the player has to see
    // the whole range of colours.
    slider.fill->GetObject().SetActive(false);
    // The track doubles as the picture that the picker paints, so the caller gets it through the
    // reference while the slider is returned.
    background = slider.track;
    return slider;
}

void BuildPaint(GarageLayout& garage, CustomizationUIController& tree) {
    auto& page = SidePage(garage, Tr("customize.paint"), "Customization Paint");
    garage.hub.paintCustomizationPanel = page.GetObject();
    tree.carPaintCustomizePanel = page.GetObject();
    tree.backFromPaintBtn = BackOf(page);
    auto& panel = SideColumn(page).Pad(theme::kPadding).Background(theme::kPanel).Border(theme::kLine);
    // Added to the page before the controls, because the wheel's touch handler and the buttons
    // below all refer to it.
    auto& picker = page.GetObject().Add<HSVColorPickerMobile>();

    auto& strip = ui::TabStrip(panel);
    // The order matters: the buttons and their backgrounds are pushed as wheel, then bars, and
    // `tabPanels` below lists its panels the same way, so index 0 is the wheel in all three lists.
    for (const char* tab : {"customize.paint_wheel", "customize.paint_bars"}) {
        auto& button = ui::Tab(strip, Tr(tab));
        tree.tabButtons.push_back(button);
        tree.tabActiveGraphics.push_back(button.background);
    }

    auto& wheelTab = ui::Stack(panel).Named("Wheel Tab").Grow();
    auto& wheel = ui::Picture(wheelTab).Named("Colour Wheel").Size(kWheelSize).LeftToRight();
    // The touch handler lies on the wheel's own object and passes what it gets to the picker on
    // the page.
    wheel.GetObject().Add<ColorWheelTouch>().picker = picker;
    // A clear middle with a white rim and a dark glow, so that the chosen colour shows through and
    // the ring stands out on light and dark parts alike.
    auto& dot = ui::Shape(wheel, theme::kClear, Picture::kRound).Named("Dot").Size(kDotSize);
    dot.Border(theme::kWhite, 4).Glow(Color::Black().WithAlpha(0.6f), 6);
    picker.wheelImage = wheel;
    picker.wheelDot = dot.GetObject();
    picker.wheelSize = 256;

    // Hidden because the wheel is the tab that is open at first; both tabs grow, so they fill the
    // same room in the panel.
    auto& barsTab = ui::Column(panel, theme::kPadding).Named("Bars Tab").Grow().Justify(Align::Center).Hidden();
    picker.hueSlider = Bar(barsTab, Tr("customize.hue"), picker.hueBackground).Named("Hue");
    picker.saturationSlider = Bar(barsTab, Tr("customize.saturation"), picker.saturationBackground).Named("Saturation");
    picker.valueSlider = Bar(barsTab, Tr("customize.brightness"), picker.valueBackground).Named("Value");
    tree.tabPanels = {wheelTab.GetObject(), barsTab.GetObject()};

    auto& actions = ui::Row(panel, theme::kGap).Height(theme::kTouchSize);
    auto& apply = ui::PrimaryButton(actions, Tr("customize.apply")).Named("Apply").WithIcon("check").Grow();
    apply.OnClick(picker, &HSVColorPickerMobile::ApplyColor);
    // Takes the place of the Apply button once the colour is on the car. Both grow in the same
    // row, so the picker should show one of them at a time, and it gets both objects for that.
    auto& applied = ui::Row(actions, 8).Named("Applied").Grow().Justify(Align::Center).Hidden();
    applied.Background(theme::kCard).Border(theme::kGood);
    ui::Icon(applied, "check_circle", theme::kIconSize, theme::kGood);
    ui::Label(applied, Tr("customize.applied")).Tint(theme::kGood);
    picker.applyButton = apply.GetObject();
    picker.applyedButton = applied.GetObject();

    auto& resets = ui::Row(panel, theme::kGap).Height(theme::kTouchSize);
    ui::Button(resets, Tr("customize.reset"))
        .Named("Reset")
        .WithIcon("undo")
        .Grow()
        .OnClick(picker, &HSVColorPickerMobile::ResetColor);
    ui::Button(resets, Tr("customize.factory"))
        .Named("Factory")
        .WithIcon("restart_alt")
        .Grow()
        .OnClick(picker, &HSVColorPickerMobile::ApplyDefaultColor);
}

void AddMenuButton(GarageLayout& garage) {
    auto& button = garage.AddMenuButton("build", Tr("garage.customize"));
    button.OnClick(garage.hub, &GarageManager::OnGarageCustomizationBtn);
    garage.hub.customizationButton = button;
    auto& lock = button.GetObject().Add<CustomizationBottonSetting>();
    lock.button = button;
    lock.label = button.label;
    // Copied as it is at this moment, so the hub's selection manager must be set before the
    // customization screens are built.
    lock.carSelectionManager = garage.hub.carSelectionManager;
}

/// Close on the front wheel of the car on the stand, for the rims.
Camera& AddRimCamera(const GarageLayout& garage) {
    const Vec3 stand = garage.showroom.stand.Position();
    // Both offsets are added along the world's axes and ignore any turn of the stand. From eye to
    // wheel the view runs (-3.15, -0.74, -1.75), about 3.7 units long, looking slightly down.
    const Vec3 wheel = stand + Vec3(0.85f, 0.36f, 1.35f);
    const Vec3 eye = stand + Vec3(4.f, 1.1f, 3.1f);
    auto& camera = scene::NewObject("Rim Camera", {eye, math::LookRotation(wheel - eye)}).Add<Camera>();
    camera.fieldOfView = 30.f;
    camera.farPlane = 60.f;
    // Takes the showroom camera's background, so that the surroundings do not change colour when
    // the view moves to the rims.
    camera.background = garage.showroom.camera.background;
    camera.smoothEdges = true;
    camera.keepsStillPicture = true;
    // Off until the rims page needs it; otherwise it would render alongside the showroom's camera.
    camera.SetEnabled(false);
    return camera;
}

}  // namespace

namespace customization {

// The page is see-through so that the car stays visible beside the column, and hidden so that
// nothing shows until the tree opens it.
Box& SidePage(const GarageLayout& garage, Caption title, std::string name) {
    auto& page = ui::Page(*garage.pages, std::move(title), ui::Backdrop::SeeThrough).Named(std::move(name)).Hidden();
    ui::BackButton(page);
    return page;
}

Box& SideColumn(Box& page) {
    auto& column = ui::Column(ui::ContentOf(page), theme::kGap).Width(kSideWidth).Grow();
    column.AlignSelf(Align::Start);
    return column;
}

Ref<Button> BackOf(Box& page) {
    // Finds the button by its path, and the result is used without a test. The page must therefore
    // come from `SidePage` or have its own `Back` under `Header`, and renaming either breaks every
    // caller.
    return page.GetObject().Find("Header/Back")->Get<Button>();
}

Toggle& ChoiceToggle(Object& row, Caption text) {
    // The id names the cell here, before the caption is moved into the label further down; after
    // the move it could no longer be relied on.
    auto& cell = ui::Stack(row).Named(text.Id()).Height(theme::kTouchSize).Grow();
    cell.Background(theme::kCard, 10).Border(theme::kLine);
    auto& toggle = cell.GetObject().Add<Toggle>();
    // The frame is a clear shape stretched over the cell, and it serves as the toggle's checkmark,
    // so it shows just while the choice is on.
    auto& chosen = ui::Shape(cell, theme::kClear, 10).Named("Chosen").Stretch().Border(theme::kAccent, 3).Hidden();
    toggle.checkmark = chosen.GetObject();
    toggle.label = ui::Label(cell, std::move(text)).FontSize(24).Centered().Stretch({4, 0});
    return toggle;
}

}  // namespace customization

void BuildCustomizationScreens(GarageLayout& garage) {
    AddMenuButton(garage);
    // On the home, which is shown first, so that it wires the tree's buttons before any can be reached.
    auto& home = garage.AddHubPage(Tr("garage.customize"), ui::Backdrop::SeeThrough).Named("Customization Home");
    auto& tree = home.GetObject().Add<CustomizationUIController>();
    BuildHome(garage, home, tree);
    BuildVisual(garage, tree);
    BuildPaint(garage, tree);
    // The camera is made here and passed on, as the rims page is the one editor that looks at the
    // car from a place of its own.
    customization::BuildRimsPage(garage, tree, AddRimCamera(garage));
    customization::BuildPlatesPage(garage, tree);
    customization::BuildTuningPage(garage, tree);
    customization::BuildDecalsPage(garage, tree);
    customization::BuildTextDecalsPages(garage, tree);
    // Copies the reference that the hub holds now, so the upgrade page must have been built before
    // this function runs, or the tree's Upgrade button has no page to open.
    tree.upgradeCustomizationPanel = garage.hub.upgradeCustomizationPanel;
}
