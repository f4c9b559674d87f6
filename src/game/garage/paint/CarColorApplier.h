#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "net/rooms/View.h"

class MeshRenderer;

/// Paints one renderer of a car model with the car's saved colour, follows the paint panel's previews and choices, and
/// in a room shows its owner's colour on everybody else's copy of the car.
class CarColorApplier : public Component, public rooms::Observed {
public:
    static constexpr const char* kPaintValue = "_Base_Paint_Color";
    static constexpr const char* kDamageValue = "_Damage_Color";
    /// Scuffs on paint at least this light show dark, and light on darker paint.
    static constexpr float kLightPaint = 0.75f;
    /// A remote car waits this long before it takes a colour, so that its owner is known.
    static constexpr double kRemoteDelay = 0.2;  ///< s

    int materialIndex = 0;  ///< the renderer's paint slot
    int carIndex = 0;       ///< whose saved colour it shows
    bool isGarage = false;  ///< a model on the showroom's stand

    /// Six hexadecimal digits, with or without "#", blanks and case as they come; anything else changes nothing.
    void ApplyColor(std::string_view text);

    /// The colour as sent to the room: six hexadecimal digits, or empty before the first.
    const std::string& HexColor() const { return hexColor; }

    /// The text without surrounding blanks and leading "#" signs.
    static std::string Normalise(std::string_view text);
    /// With the weights of the picture's own channels, which `Color::Luminance` does not use.
    static float PaintLuminance(const Color& color);

    void WriteStream(rooms::Values& stream) override;
    void ReadStream(rooms::ValueReader& stream, rooms::Player& sender) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void LoadColor();
    bool IsRemoteCopy() const;
    void OnColorEvent(const std::string& text) { ApplyColor(text); }

    Ref<MeshRenderer> paintRenderer;
    Ref<rooms::View> view;
    int materialCount = 0;
    std::string hexColor;
    std::string appliedHex;
    Job pendingLoad;
};
