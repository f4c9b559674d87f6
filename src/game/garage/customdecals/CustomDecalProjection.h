#pragma once

#include <memory>
#include <regex>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/text/Font.h"

class Button;
class Camera;
class Canvas;
class DecalProjector;
class InputField;
class Label;
class Picture;
class SimpleHSVWheelPicker;
class Slider;
class Texture;
struct CustomDecalsEntry;

/// The text decal editor: edits the current car's text settings, draws the text and its background into a 512 x 256
/// picture, shows it live on the preview on the car, and on Apply stores the picture and the preview's placement as a
/// new decal of the car. The player's text is never read as markup.
class CustomDecalProjection : public Component {
public:
    /// A longer text would fail every later save.
    static constexpr size_t kMaxTextUnits = 4096;  ///< UTF-16 units
    static constexpr float kSpacingStep = 0.2f;

    Ref<Slider> leadingSlider;
    Ref<Slider> spacingSlider;
    Ref<Slider> fontSizeSlider;
    Ref<SimpleHSVWheelPicker> colorPicker;
    Ref<Button> applyButton;
    Ref<Button> boldButton;
    Ref<Button> italicButton;
    Ref<Button> underlineButton;
    Ref<Button> bgToggleButton;
    Ref<Button> bgRedButton;
    Ref<Button> bgBlueButton;
    Ref<Button> bgBlackButton;
    /// Shown on each style button while its style is on.
    Ref<Picture> boldMark;
    Ref<Picture> italicMark;
    Ref<Picture> underlineMark;

    Ref<Label> textMesh;  ///< drawn into the picture; its units are the picture's pixels
    Ref<InputField> inputField;
    Ref<Label> inputFieldText;
    Ref<Object> PlaceholderObject;
    Ref<Picture> bgImage;
    float bgPaddingX = 48.f;  ///< px of the picture
    float bgPaddingY = 24.f;
    Ref<Camera> rtCamera;
    Font englishFont = Font::Latin;
    Font arabicFont = Font::Arabic;
    Ref<DecalProjector> previewProjector;

    static const std::wregex& ArabicRegex();
    static bool ContainsArabic(std::string_view text);

    void OnEnterText(const std::string& message);
    void OnTextChanged(const std::string& value);
    void OnColorChanged(const Color& color);
    void OnBoldClicked();
    void OnItalicClicked();
    void OnUnderlineClicked();
    void OnBgToggleClicked();
    void OnBgColorClicked(std::string_view hex);
    void Apply();

    void ApplyToPreview();
    void UpdateBgImage();
    void FitBgToText();
    void UpdateButtonVisuals();

    int CurrentDecalIndex() const { return _currentDecalIndex; }
    const std::shared_ptr<Texture>& ScratchPicture() const { return _scratchRT; }

private:
    void OnEnable() override;
    void OnDisable() override;

    CustomDecalsEntry* Entry() const;
    void Bind();
    void Close();
    /// Draws the picture now and hands a copy to the preview, whose car surface works from pictures.
    void Redraw();

    int _editingCar = -1;
    bool isBold = false;
    bool isItalic = false;
    bool isUnderline = false;
    std::shared_ptr<Texture> _scratchRT;
    std::shared_ptr<Texture> previewPicture;
    int _currentDecalIndex = -1;
};
