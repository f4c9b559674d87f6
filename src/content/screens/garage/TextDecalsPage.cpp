/*
 * Builds the garage's decal choice page and the editor for the player's own text. An off-screen
 * studio holds the text and background that a dedicated camera draws, while a projector at the car
 * serves as the preview. The editor component on the page is given the studio, the projector and
 * the input controls; a separate gesture component gets the preview, the garage camera and the
 * placing controls. Everything is created in order of need, and the decal manager comes last
 * because it refers to the preview, the gestures and the placing panel.
 */
#include "content/screens/garage/CustomizationPage.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/scene/BuildScope.h"
#include "engine/scene/Scene.h"
#include "game/garage/camera/GarageOrbitCamera.h"
#include "game/garage/customdecals/CustomDecalFooter.h"
#include "game/garage/customdecals/CustomDecalGestures.h"
#include "game/garage/customdecals/CustomDecalManager.h"
#include "game/garage/customdecals/CustomDecalProjection.h"
#include "game/garage/customdecals/SimpleHSVWheelPicker.h"
#include "game/garage/customization/CustomizationUIController.h"
#include "game/garage/customization/TogglePanels.h"
#include "game/shell/hub/GarageManager.h"

namespace {

/// Far from the car thumbnails' studio and from everything else drawn into textures.
constexpr Vec3 kTextStudio{0, -600, 0};
constexpr Vec2 kPicture{CustomDecalManager::DefaultWidth, CustomDecalManager::DefaultHeight};
constexpr float kMetresPerPixel = 0.01f;
// Also sets how far a long line may shrink in the studio: at the studio's font size of 200 the
// smallest scale is 10 / 200 = 0.05.
constexpr float kSmallestTextSize = 10;  ///< the size bar's lower end
constexpr float kFieldSize = 300;
constexpr float kMarkerSize = 32;
constexpr float kFooterSlot = 64;
constexpr float kSectionHeight = 400;
/// The preview's box: as wide as two of its heights, like the picture.
constexpr Vec3 kPreviewSize{1.2f, 0.6f, 2.f};

Button& ChoiceButton(Object& column, std::string name, std::string icon, Caption title, Caption note) {
    auto& button = ui::CardButton(column, std::move(name)).Height(170);
    button.GetBox().Background(theme::kPanel).Border(theme::kLine).Pad({24, 16});
    auto& row = ui::Row(button, 24).Grow();
    ui::Icon(row, std::move(icon), 64, theme::kAccent);
    auto& words = ui::Column(row, 6).Grow();
    ui::Heading(words, std::move(title)).FontSize(44);
    ui::Paragraph(words, std::move(note)).Tint(theme::kMuted);
    return button;
}

// The page object is handed to both the hub and the customization tree, so the two refer to the
// same panel; replacing it means updating both.
void BuildChoice(GarageLayout& garage, CustomizationUIController& tree) {
    auto& page = customization::SidePage(garage, Tr("customize.decals"), "Customization Decal Choice");
    garage.hub.decalCustomizationPanel = page.GetObject();
    tree.decalsCustomizationPanel = page.GetObject();
    tree.backFromDecalBtn = customization::BackOf(page);
    auto& column = customization::SideColumn(page);
    tree.carDecalsBtn =
        ChoiceButton(column, "Stickers", "texture", Tr("textdecals.stickers"), Tr("textdecals.stickers_note"));
    tree.customDecalBtn =
        ChoiceButton(column, "Own Text", "text_fields", Tr("textdecals.own_text"), Tr("textdecals.own_text_note"));
}

/// The text, and its background, drawn by their own camera into the editor's picture.
void BuildTextStudio(CustomDecalProjection& editor) {
    // The canvas, the text and the camera are all children of this object, so the studio can be
    // moved as a whole without upsetting the camera's framing.
    Object& studio = scene::NewObject("Text Decal Studio", {kTextStudio});
    auto& canvas = ui::WorldCanvas(studio, "Text Decal Canvas", kPicture, kMetresPerPixel);
    auto& background = ui::Shape(canvas, Color::Hex(0xCC0000), 24).Named("Background").Hidden();
    // Text and background both opt out of the layout, so that they can overlap instead of being
    // arranged one after the other.
    background.GetRect().ignoreLayout = true;
    auto& text = ui::Label(canvas).Named("Text").FontSize(200).Centered().Stretch();
    text.GetRect().ignoreLayout = true;
    // A line wider than the picture is drawn smaller, down to the smallest size the player can choose, so that a word
    // keeps all its letters; only what is longer still is cut at the picture's edge.
    text.minScale = kSmallestTextSize / text.fontSize;
    text.mayBeCut = true;
    // Has to follow the creation of the canvas and its contents, because the camera below draws
    // this layer alone. Something added to the canvas later would need the layer set again to
    // appear in the picture.
    studio.SetLayerOfSubtree(Layer::Preview);

    // The camera stands 5 metres before the canvas and its far plane lies at 10, so the canvas
    // falls in the middle of the visible depth.
    const float distance = 5.f;
    Object& eye = studio.AddChild("Text Decal Camera", {Vec3(0, 0, -distance)});
    auto& camera = eye.Add<Camera>();
    camera.orthographic = true;
    // An orthographic size is half the visible height, hence the division by two. A picture 500
    // pixels high would span 500 × 0.01 = 5 metres and need a size of 2.5. Without the halving the
    // text would fill half the picture's height.
    camera.orthographicSize = kPicture.y * kMetresPerPixel / 2.f;
    camera.nearPlane = 0.1f;
    camera.farPlane = distance * 2.f;
    camera.layers = Layer::Preview;
    // Clears to transparent, so that with the background hidden nothing but the letters is left in
    // the picture.
    camera.background = Color::Clear();
    // Switched off so that it does not render along with the enabled cameras; the editor holds it
    // as rtCamera.
    camera.SetEnabled(false);

    editor.textMesh = text;
    editor.bgImage = background;
    editor.rtCamera = camera;
}

Slider& LabelledSlider(Object& parent, Caption caption, std::string name) {
    auto& row = ui::Column(parent, 4);
    ui::Note(row, std::move(caption));
    return ui::Slider(row).Named(std::move(name));
}

/// A style button with the frame that shows while the style is on.
Button& StyleButton(Object& row, std::string icon, Ref<Picture>& mark) {
    auto& button = ui::IconButton(row, std::move(icon), theme::kTouchSize);
    // The frame covers the button and stays out of its layout, so showing or hiding it does not
    // move the icon. It is handed back through mark for the editor to switch.
    auto& frame = ui::Shape(button, theme::kClear, theme::kCorner).Named("On").Stretch().Border(theme::kAccent, 4);
    frame.GetRect().ignoreLayout = true;
    mark = frame;
    return button;
}

/// Text, colour, spacing and background: one section at a time in one scrolling area.
void BuildSections(Box& column, CustomDecalProjection& editor) {
    auto& strip = ui::Row(column, 6).Named("Sections");
    auto& list = ui::List(column, 0).Named("Section List").Height(kSectionHeight);
    auto& switcher = column.GetObject().Add<TogglePanels>();
    switcher.scrollRect = list;
    // Each call adds one toggle and one panel, so the two lists in TogglePanels match by position:
    // the first toggle belongs to the first panel. Adding to one list without the other would pair
    // the later sections wrongly.
    const auto section = [&](const char* key) -> Box& {
        switcher.toggles.emplace_back(customization::ChoiceToggle(strip, Tr(key)));
        auto& panel = ui::Column(list, theme::kGap).Named(key).Pad({8, 8});
        switcher.panels.emplace_back(panel.GetObject());
        return panel;
    };

    auto& words = section("textdecals.text");
    auto& field = ui::InputField(words, Tr("textdecals.placeholder")).Named("Decal Text");
    editor.inputField = field;
    editor.inputFieldText = field.label;
    editor.PlaceholderObject = field.placeholder->GetObject();
    field.onValueChanged.Add(editor, &CustomDecalProjection::OnEnterText);
    auto& styles = ui::Row(words, theme::kGap).Named("Styles");
    editor.boldButton = StyleButton(styles, "format_bold", editor.boldMark).Named("Bold");
    editor.italicButton = StyleButton(styles, "format_italic", editor.italicMark).Named("Italic");
    editor.underlineButton = StyleButton(styles, "format_underlined", editor.underlineMark).Named("Underline");
    editor.fontSizeSlider = LabelledSlider(words, Tr("textdecals.size"), "Size Bar");

    auto& colour = section("textdecals.colour");
    auto& holder = ui::Row(colour, 0).Justify(Align::Center);
    // Fixed left to right, so that the colour field does not mirror with the layout and positions
    // across it keep their meaning.
    auto& square = ui::Picture(holder).Named("Colour Field").Size(kFieldSize).LeftToRight();
    auto& picker = square.GetObject().Add<SimpleHSVWheelPicker>();
    auto& marker = ui::Shape(square, theme::kClear, Picture::kRound).Named("Marker").Size(kMarkerSize);
    marker.Border(theme::kWhite, 4).Glow(Color::Black().WithAlpha(0.6f), 6);
    // Out of the layout, so that the marker can be placed freely over the field.
    marker.GetRect().ignoreLayout = true;
    picker.wheelImage = square;
    picker.wheelDot = marker.GetObject();
    editor.colorPicker = picker;

    auto& spacing = section("textdecals.spacing");
    editor.leadingSlider = LabelledSlider(spacing, Tr("textdecals.line_spacing"), "Line Spacing Bar");
    editor.spacingSlider = LabelledSlider(spacing, Tr("textdecals.letter_spacing"), "Letter Spacing Bar");

    auto& backdrop = section("textdecals.background");
    auto& onOff = ui::Button(backdrop, Tr("textdecals.background_toggle")).Named("Background Toggle");
    onOff.WithIcon("format_color_fill");
    editor.bgToggleButton = onOff;
    auto& swatches = ui::Row(backdrop, theme::kGap).Named("Swatches");
    // Each entry joins the editor's button field to a name and a colour. The colour here paints
    // the swatch alone; the editor is given the button, not the number. The red equals the colour
    // the studio's background starts with.
    const std::pair<Ref<Button>*, std::pair<const char*, uint32_t>> kSwatches[] = {
        {&editor.bgRedButton, {"Red Background", 0xCC0000}},
        {&editor.bgBlueButton, {"Blue Background", 0x0033CC}},
        {&editor.bgBlackButton, {"Black Background", 0x111111}}};
    for (const auto& [button, look] : kSwatches) {
        auto& swatch = ui::CardButton(swatches, look.first).Size(theme::kTouchSize * 1.5f, theme::kTouchSize);
        ui::Shape(swatch, Color::Hex(look.second), 8).Stretch({6, 6}).GetRect().ignoreLayout = true;
        *button = swatch;
    }
}

/// The footer of saved texts, and the placing controls beside the preview: shown while the editor is open.
Object& BuildPlacingPanel(Box& page, CustomDecalGestures& gestures) {
    // The extra 16 is the padding of 8 above and below, which leaves the full 64 for a slot: 64 +
    // 16 = 80.
    auto& bar = ui::Row(ui::ContentOf(page), 6).Named("Text Decal Footer").Height(kFooterSlot + 16);
    bar.Pad({8, 8}).Background(theme::kPanel).Border(theme::kLine).AlignSelf(Align::End);
    auto& footer = bar.GetObject().Add<CustomDecalFooter>();
    auto& placing = ui::Toggle(bar, Tr("textdecals.placing")).Named("Placing");
    // The toggle starts on without a call to EnablePainting, since it is set silently and before
    // the listener is attached.
    placing.SetOnWithoutNotify(true);
    placing.onValueChanged.Add(gestures, &CustomDecalGestures::EnablePainting);
    ui::Button(bar, Tr("textdecals.straighten"))
        .Named("Straighten")
        .WithIcon("rotate_left")
        .OnClick(gestures, &CustomDecalGestures::ResetUserRotation);
    // The number of cells follows MaxDecals, and they are stored in the order in which they stand
    // in the bar, so a slot's index is also its place on screen.
    for (int i = 0; i < CustomDecalFooter::MaxDecals; ++i) {
        auto& cell = ui::Stack(bar).Named("Text Slot").Size(kFooterSlot * 2, kFooterSlot);
        cell.Background(theme::kCard).Border(theme::kLine);
        // The cell is 128 by 64 and the icon box 120 by 56. A picture twice as wide as high is
        // fitted to 112 by 56 inside it, without stretching.
        auto& icon = ui::Picture(cell).Named("Icon").Size(kFooterSlot * 2 - 8, kFooterSlot - 8).Fitted(Fit::Contain);
        auto& remove = ui::IconButton(cell, "close", 28).Named("Delete Text").At(Anchor::TopRight, {-6, -6});
        remove.GetRect().ignoreLayout = true;
        auto& slot = cell.GetObject().Add<CustomDecalFooterSlot>();
        slot.iconImage = icon;
        slot.deleteButton = remove.GetObject();
        remove.OnClick(slot, &CustomDecalFooterSlot::OnDeleteClicked);
        footer.slots.emplace_back(slot);
    }
    return bar.GetObject();
}

DecalProjector& AddPreview(const GarageLayout& garage) {
    // On the door that the garage camera shows, facing into it, until the player moves it.
    const Vec3 stand = garage.showroom.stand.Position();
    // With the stand at the origin the projector sits at (1.4, 0.7, 0) and looks along negative x,
    // back towards the stand. The offset is along world axes, so it does not turn if the stand is
    // rotated.
    Object& place =
        scene::NewObject("Text Decal Preview", {stand + Vec3(1.4f, 0.7f, 0.f), math::LookRotation({-1, 0, 0})});
    auto& projector = place.Add<DecalProjector>();
    projector.size = kPreviewSize;
    // A material created for the preview, so that changing its picture does not touch other
    // projectors.
    projector.material = Material::Create({.name = "text decal preview"});
    return projector;
}

}  // namespace

namespace customization {

void BuildTextDecalsPages(GarageLayout& garage, CustomizationUIController& tree) {
    BuildChoice(garage, tree);

    auto& page = SidePage(garage, Tr("textdecals.title"), "Customization Text Decals");
    garage.hub.carRearScreenCustomizationPanel = page.GetObject();
    tree.carRearScreenCustomizationPanel = page.GetObject();
    tree.backFromCustomDecalPanel = BackOf(page);

    DecalProjector& preview = AddPreview(garage);
    // The gestures live on an object of their own, not on the page, so they can be switched
    // separately from it. The projector is made first because they need it.
    auto& gestures = scene::NewObject("Text Decal Gestures").Add<CustomDecalGestures>();
    gestures.cam = garage.showroom.camera;
    gestures.paintLayer = LayerMask(Layer::Car);
    gestures.previewDecal = preview.GetObject();
    // Taken from the same object as cam, so the showroom camera must already carry its orbit
    // component when this page is built.
    gestures.orbitCamera = garage.showroom.camera.GetObject().Get<GarageOrbitCamera>();
    // Gestures start inactive. The manager receives this same object below as CustomDecalGesture.
    gestures.GetObject().SetActive(false);

    auto& column = SideColumn(page).Pad(theme::kGap).Background(theme::kPanel).Border(theme::kLine);
    auto& editor = page.GetObject().Add<CustomDecalProjection>();
    editor.previewProjector = preview;
    BuildTextStudio(editor);
    BuildSections(column, editor);
    auto& apply = ui::PrimaryButton(column, Tr("customize.apply")).Named("Apply Text").WithIcon("check");
    editor.applyButton = apply;
    // One object goes to both the hub and the manager, so hiding the panel through either hides
    // the same footer.
    Object& placing = BuildPlacingPanel(page, gestures);
    garage.hub.CustomDecalPanel = placing;

    // Lives until the end of the function, so the manager is both created and given its three
    // references within the scope. Keep further assignments to the manager before the closing
    // brace.
    const BuildScope scope;
    auto& manager = scene::NewObject("Custom Decals").Add<CustomDecalManager>();
    manager.carDecalProjector = preview;
    manager.CustomDecalGesture = gestures.GetObject();
    manager.CustomDecalUIPanel = placing;
}

}  // namespace customization
