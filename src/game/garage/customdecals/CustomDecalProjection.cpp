/*
 * Runs the text decal editor: it loads the current car's saved entry into the widgets, redraws a
 * preview on the car after every change, and stores the result as a new decal. Widget handlers
 * write to the entry and then call ApplyToPreview, which copies the entry to the label, fits the
 * background, draws the text camera into a scratch target and reads that back into the preview
 * picture. Enabling sets everything up before the handlers are bound, and closing undoes the
 * bindings. Apply saves the player's data first, then the picture, then the placement, and finally
 * tells the listeners.
 */
#include "game/garage/customdecals/CustomDecalProjection.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Slider.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/PlayerLocalDataGetter.h"
#include "game/common/EventHandler.h"
#include "game/garage/customdecals/CarCustomDecalDisplay.h"
#include "game/garage/customdecals/CustomDecalManager.h"
#include "game/garage/customdecals/SimpleHSVWheelPicker.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"

namespace {

constexpr float kMinFontSize = 10.f;
constexpr float kMaxFontSize = 200.f;
constexpr float kSpacingSliderMax = 10.f;
/// Spacing values are hundredths of an em added to the normal spacing.
constexpr float kSpacingUnit = 0.01f;

std::optional<Color> ParseHex(const std::string& hex) {
    // Colours are stored without the leading #, which is added here for the parser. Empty or
    // unreadable text gives no colour, and callers then choose what to keep.
    if (hex.empty()) return std::nullopt;
    return Color::Parse("#" + hex);
}

std::string UpperHex(const Color& color) {
    std::string hex = color.ToHex();
    std::ranges::transform(hex, hex.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    return hex;
}

}  // namespace

const std::wregex& CustomDecalProjection::ArabicRegex() {
    // The pattern is compiled once, on first use, and shared by later calls.
    static const std::wregex pattern(L"[\u0600-\u06FF\u0750-\u077F\u08A0-\u08FF\uFB50-\uFDFF\uFE70-\uFEFF]");
    return pattern;
}

bool CustomDecalProjection::ContainsArabic(std::string_view text) {
    if (text.empty()) return false;
    // The text is decoded to whole characters first, since the pattern matches characters and not
    // encoded bytes. One match is enough, so mixed text counts as Arabic as a whole.
    const std::u32string points = Text::Decode(text);
    const std::wstring wide(points.begin(), points.end());
    return std::regex_search(wide, ArabicRegex());
}

CustomDecalsEntry* CustomDecalProjection::Entry() const {
    ::PlayerData* player = SavedData::TryGetPlayerData();
    // The entry is looked up anew on each use instead of being kept as a pointer, so handlers must
    // cope with null when there is no player data or no car has been chosen.
    if (!player || _editingCar < 0) return nullptr;
    return &player->_CustomDecalData.GetCar(_editingCar);
}

void CustomDecalProjection::OnEnable() {
    // Starting from the closed state keeps a second enabling from binding handlers twice or
    // keeping an old target.
    Close();
    if (!SavedData::TryGetPlayerData()) return Log::Error("CustomDecalProjection: No WindowTextEntry found!");
    _editingCar = SavedData::Record().CurrentCar;
    CustomDecalsEntry* entry = Entry();
    if (!entry) return Log::Error("CustomDecalProjection: No WindowTextEntry found!");

    if (inputField) inputField->SetTextWithoutNotify(entry->text);
    if (textMesh) textMesh->SetText(entry->text);
    SetActive(PlaceholderObject, entry->text.empty());
    // This picks the font and direction for the stored text and cuts it if it is too long. Its
    // redraw does nothing yet, because the scratch target is created further down.
    if (!entry->text.empty()) OnEnterText(entry->text);

    _scratchRT = CustomDecalManager::CreateScratchRT();
    if (rtCamera) {
        rtCamera->target = _scratchRT;
        rtCamera->SetEnabled(true);
    }
    // The projector shows this ordinary texture, not the camera's target, so the preview picture
    // does not depend on the target, which Close releases.
    previewPicture = Texture::Create(Image(_scratchRT->Width(), _scratchRT->Height(), Color::Clear()));
    if (previewProjector) {
        // A copy of the material takes the picture, so other users of the original material are
        // not changed.
        Material copy = previewProjector->material ? *previewProjector->material : Material{};
        copy.texture = previewPicture;
        previewProjector->SetMaterial(Material::Create(std::move(copy)));
        // The preview hangs below the same parent as the car's projectors, so the local pose saved
        // by Apply means the same when the display puts it on one of them. Keeping the world pose
        // stops the preview from jumping as it changes parent.
        if (CarCustomDecalDisplay* display = CarCustomDecalDisplay::TryGetDisplay(_editingCar))
            previewProjector->GetObject().SetParent(&display->ProjectorParent(), Keep::WorldPose);
        else
            Log::Warning("[CustomDecalProjection] No active CarCustomDecalDisplay — preview stays unparented.");
    }

    if (const std::optional<Color> color = ParseHex(entry->colorHex)) {
        if (colorPicker) colorPicker->SetColor(*color);
    } else {
        // A missing or unreadable colour is replaced by white in the entry too, so the picker and
        // the entry agree.
        entry->colorHex = "FFFFFF";
        if (colorPicker) colorPicker->SetColor(Color::White());
    }
    isBold = entry->isBold;
    isItalic = entry->isItalic;
    isUnderline = entry->isUnderline;
    UpdateButtonVisuals();

    if (fontSizeSlider) {
        fontSizeSlider->Range(kMinFontSize, kMaxFontSize).wholeNumbers = true;
        // The saved size comes first, then the label's own size, then the slider's maximum of 200.
        fontSizeSlider->SetValueWithoutNotify(entry->fontSize > 0.f ? entry->fontSize
                                              : textMesh            ? textMesh->fontSize
                                                                    : kMaxFontSize);
    }
    if (leadingSlider) {
        leadingSlider->Range(0.f, kSpacingSliderMax);
        // Sliders hold the stored spacing divided by kSpacingStep, and the handlers in Bind
        // multiply it back; the two must stay in step.
        leadingSlider->SetValueWithoutNotify(entry->lineSpacing / kSpacingStep);
    }
    if (spacingSlider) {
        spacingSlider->Range(0.f, kSpacingSliderMax);
        spacingSlider->SetValueWithoutNotify(entry->characterSpacing / kSpacingStep);
    }
    UpdateBgImage();
    // Binding comes after the widgets are filled, so setting their starting values cannot write
    // back to the entry.
    Bind();
    ApplyToPreview();
}

void CustomDecalProjection::Bind() {
    const auto bind = [this](const Ref<Button>& button, void (CustomDecalProjection::*handler)()) {
        if (button) button->onClick.Add(*this, handler);
    };
    bind(boldButton, &CustomDecalProjection::OnBoldClicked);
    bind(italicButton, &CustomDecalProjection::OnItalicClicked);
    bind(underlineButton, &CustomDecalProjection::OnUnderlineClicked);
    bind(bgToggleButton, &CustomDecalProjection::OnBgToggleClicked);
    bind(applyButton, &CustomDecalProjection::Apply);
    const std::pair<Ref<Button>*, const char*> backgrounds[] = {
        {&bgRedButton, "CC0000"}, {&bgBlueButton, "0033CC"}, {&bgBlackButton, "111111"}};
    for (const auto& [button, hex] : backgrounds) {
        // The captured hex is a pointer to a string literal, which outlives the handler.
        if (*button) (*button)->onClick.Add(*this, [this, hex] { OnBgColorClicked(hex); });
    }
    const auto onSlider = [this](const Ref<Slider>& slider, auto change) {
        if (slider)
            slider->onValueChanged.Add(*this, [this, change](float value) {
                if (CustomDecalsEntry* entry = Entry()) change(*entry, value);
                ApplyToPreview();
            });
    };
    onSlider(leadingSlider, [](CustomDecalsEntry& entry, float value) { entry.lineSpacing = value * kSpacingStep; });
    onSlider(spacingSlider,
             [](CustomDecalsEntry& entry, float value) { entry.characterSpacing = value * kSpacingStep; });
    onSlider(fontSizeSlider, [](CustomDecalsEntry& entry, float value) { entry.fontSize = value; });
    if (colorPicker) colorPicker->onColorChanged.Add(*this, &CustomDecalProjection::OnColorChanged);
}

void CustomDecalProjection::OnDisable() {
    Close();
    // Whichever way the player leaves, the gestures stop moving the preview.
    EventHandler::CustomizationPanelOFF.Raise();
}

void CustomDecalProjection::Close() {
    // Every button bound in Bind must be listed here as well, or its handler would stay attached
    // after closing and be added again on the next opening.
    for (Button* button : {boldButton.Get(), italicButton.Get(), underlineButton.Get(), bgToggleButton.Get(),
                           bgRedButton.Get(), bgBlueButton.Get(), bgBlackButton.Get(), applyButton.Get()}) {
        if (button) button->onClick.Remove(*this);
    }
    for (Slider* slider : {leadingSlider.Get(), spacingSlider.Get(), fontSizeSlider.Get()}) {
        if (slider) slider->onValueChanged.Remove(*this);
    }
    if (colorPicker) colorPicker->onColorChanged.Remove(*this);
    // The preview is taken off the car again, so it does not share the fate of the car's objects
    // while the editor is closed.
    if (previewProjector) previewProjector->GetObject().SetParent(nullptr, Keep::WorldPose);
    // The text camera draws nothing more once the picture is gone.
    if (rtCamera) {
        rtCamera->target = nullptr;
        rtCamera->SetEnabled(false);
    }
    _scratchRT.reset();
}

void CustomDecalProjection::OnEnterText(const std::string& message) {
    std::string text = message;
    // Length is counted in UTF-16 units, so a character outside the basic plane, such as most
    // emoji, counts as two.
    if (Text::Utf16Length(text) > kMaxTextUnits) {
        // The field takes no more.
        text = Text::TruncateUtf16(text, kMaxTextUnits);
        // Setting the shortened text without notifying keeps this handler from being entered
        // again.
        if (inputField) inputField->SetTextWithoutNotify(text);
    }
    const bool arabic = ContainsArabic(text);
    // The input field and the decal label get the same font and direction, so what is typed
    // matches what is drawn.
    for (Label* label : {inputFieldText.Get(), textMesh.Get()}) {
        if (!label) continue;
        label->format.font = arabic ? arabicFont : englishFont;
        label->format.direction = arabic ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    }
    SetActive(PlaceholderObject, text.empty());
    OnTextChanged(text);
}

void CustomDecalProjection::OnTextChanged(const std::string& value) {
    // The change goes to the entry in memory; Apply is what asks for the player's data to be
    // saved.
    if (CustomDecalsEntry* entry = Entry()) entry->text = value;
    ApplyToPreview();
}

void CustomDecalProjection::OnColorChanged(const Color& color) {
    if (CustomDecalsEntry* entry = Entry()) entry->colorHex = UpperHex(color);
    ApplyToPreview();
}

void CustomDecalProjection::OnBoldClicked() {
    isBold = !isBold;
    // The member drives the button marks while the preview reads the entry, so both have to change
    // together. Italic and underline work the same way.
    if (CustomDecalsEntry* entry = Entry()) entry->isBold = isBold;
    UpdateButtonVisuals();
    ApplyToPreview();
}

void CustomDecalProjection::OnItalicClicked() {
    isItalic = !isItalic;
    if (CustomDecalsEntry* entry = Entry()) entry->isItalic = isItalic;
    UpdateButtonVisuals();
    ApplyToPreview();
}

void CustomDecalProjection::OnUnderlineClicked() {
    isUnderline = !isUnderline;
    if (CustomDecalsEntry* entry = Entry()) entry->isUnderline = isUnderline;
    Log::Info("Underline working {}", isUnderline ? "True" : "False");
    UpdateButtonVisuals();
    ApplyToPreview();
}

void CustomDecalProjection::OnBgToggleClicked() {
    if (CustomDecalsEntry* entry = Entry()) entry->bgEnabled = !entry->bgEnabled;
    ApplyToPreview();
}

void CustomDecalProjection::OnBgColorClicked(std::string_view hex) {
    if (CustomDecalsEntry* entry = Entry()) {
        entry->bgColorHex = hex;
        // Picking a colour also turns the background on, even if it was switched off before.
        entry->bgEnabled = true;
    }
    ApplyToPreview();
}

void CustomDecalProjection::UpdateButtonVisuals() {
    for (const auto& [mark, on] : {std::pair{boldMark.Get(), isBold}, std::pair{italicMark.Get(), isItalic},
                                   std::pair{underlineMark.Get(), isUnderline}}) {
        if (mark) mark->SetEnabled(on);
    }
}

void CustomDecalProjection::ApplyToPreview() {
    const CustomDecalsEntry* entry = Entry();
    if (!entry || !textMesh) return;
    Label& label = *textMesh;
    label.SetText(entry->text);
    label.format.bold = entry->isBold;
    label.format.italic = entry->isItalic;
    label.format.underline = entry->isUnderline;
    // Rich text is off, so markup typed by the player is drawn as plain characters.
    label.format.rich = false;
    // Line spacing is a factor around 1 and letter spacing an addition around 0: a stored 20 gives
    // 1.2 here and 0.2 below.
    label.lineSpacing = 1.f + entry->lineSpacing * kSpacingUnit;
    label.format.letterSpacing = entry->characterSpacing * kSpacingUnit;
    // A size of 0 or less leaves the label at its present size, just as an unreadable colour below
    // leaves its colour.
    if (entry->fontSize > 0.f) label.fontSize = entry->fontSize;
    if (const std::optional<Color> color = ParseHex(entry->colorHex)) label.color = *color;
    // Drawn at its own size, never shrunk or cut short: what passes the picture's edge is cut there.
    label.GetRect().SetSize({label.PreferredWidth(), label.PreferredHeight(label.PreferredWidth())});
    // The background is fitted after the label has its new text and size, because it is measured
    // from the label, and the drawing comes last so that it includes both.
    UpdateBgImage();
    Redraw();
}

void CustomDecalProjection::UpdateBgImage() {
    const CustomDecalsEntry* entry = Entry();
    if (!bgImage || !entry) return;
    bgImage->GetObject().SetActive(entry->bgEnabled);
    if (!entry->bgEnabled) return;
    const std::optional<Color> color = ParseHex(entry->bgColorHex);
    // Without a readable colour the background stays shown with its earlier colour and size.
    if (!color) return;
    bgImage->color = *color;
    FitBgToText();
}

void CustomDecalProjection::FitBgToText() {
    if (!bgImage || !textMesh) return;
    // The text as drawn: a line too wide for the picture is drawn smaller than its font size.
    const float shrink = textMesh->fontSize > 0.f ? textMesh->ShownFontSize() / textMesh->fontSize : 1.f;
    // With a font size of 100 shown at 50, the factor is 0.5 and a preferred width of 800 counts
    // as 400.
    const float width = textMesh->PreferredWidth() * shrink;
    const float height = textMesh->PreferredHeight(textMesh->PreferredWidth()) * shrink;
    RectTransform& background = bgImage->GetRect();
    // The padding is added once to each dimension, so it is the total for both sides, and empty
    // text leaves a box of the padding alone.
    background.SetSize({bgPaddingX + std::max(width, 0.f), bgPaddingY + std::max(height, 0.f)});
    background.anchoredPosition = textMesh->GetRect().anchoredPosition;
}

void CustomDecalProjection::Redraw() {
    if (!rtCamera || !_scratchRT || !textMesh) return;
    // The layout has to be current before the camera draws, and the read must follow the draw, or
    // the preview would show an earlier state.
    if (Canvas* canvas = textMesh->GetObject().GetInParent<Canvas>()) canvas->LayOut();
    render::Draw(*rtCamera);
    if (previewPicture) previewPicture->SetImage(render::Read(*_scratchRT));
}

void CustomDecalProjection::Apply() {
    if (!SavedData::TryGetPlayerData()) return;
    const int carId = SavedData::Record().CurrentCar;
    if (DataHandler* store = DataHandler::TryGetExisting()) {
        // The text settings are saved before the checks on the picture and manager, so they are
        // kept even if no decal can be stored.
        store->SaveData(true);
        PlayerLocalDataGetter* cloud = PlayerLocalDataGetter::TryGetExisting();
        // The cloud copy is updated only for a player who is not a guest and has a session; its
        // result is ignored.
        if (store->inGameData && !store->inGameData->isGuest && NakamaSessionHolder::Session() && cloud)
            cloud->UpdatePrivatePlayerData([](bool) {});
    }
    if (!_scratchRT) return Log::Error("[CustomDecalProjection] _scratchRT is null on Apply.");
    CustomDecalManager* manager = CustomDecalManager::Instance();
    if (!manager) return Log::Error("[CustomDecalProjection] CustomDecalManager not ready.");
    Redraw();
    // Each Apply takes a new index and so adds a decal instead of replacing the last one. Taking
    // it after the checks means an early return uses up no index.
    const int index = CustomDecalManager::AllocateNextIndex(carId);
    // If there is no preview picture the scratch target is passed instead, and the manager reads
    // it back itself.
    manager->SaveRenderTexture(carId, index, previewPicture ? previewPicture.get() : _scratchRT.get());
    _currentDecalIndex = index;
    if (previewProjector)
        CustomDecalManager::SaveDecalTransform(carId, index, previewProjector->GetObject(), previewProjector->size);
    // Raised last because the footer and the car's display read the stored picture and placement
    // in answer to it.
    EventHandler::OnWindowTextChanged.Raise();
}
