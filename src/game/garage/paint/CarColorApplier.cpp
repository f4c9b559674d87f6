/*
 * Turns a colour text into two shader values on one material slot of a car model. Saved data, the
 * paint panel's events and the owner's room stream are three ways in, and they meet in ApplyColor,
 * which drops bad or repeated text. The accepted digits go into hexColor, which WriteStream sends
 * on. OnCreate has to find the renderer first, since without it materialCount is 0 and no colour
 * lands.
 */
#include "game/garage/paint/CarColorApplier.h"

#include "engine/render/MeshRenderer.h"
#include "game/common/EventHandler.h"
#include "game/common/PlayMode.h"
#include "game/playerdata/SavedData.h"

namespace {

constexpr const char* kNoSavedColor = "808080";

}  // namespace

std::string CarColorApplier::Normalise(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    while (!text.empty() && text.front() == '#') text.remove_prefix(1);
    return std::string(text);
}

float CarColorApplier::PaintLuminance(const Color& color) {
    return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
}

void CarColorApplier::ApplyColor(std::string_view text) {
    if (!paintRenderer || materialIndex < 0 || materialIndex >= materialCount) return;
    std::string hex = Normalise(text);
    // The repeat check compares letters as typed, so "ff0000" after "FF0000" is simply applied
    // again.
    if (hex.empty() || hex == appliedHex) return;
    const std::optional<Color> color = Color::Parse("#" + hex);
    if (!color) return;
    // The damage shares these values, so they are changed in place and never cleared.
    ShaderValues& values = paintRenderer->SlotValues(materialIndex);
    values.Set(kPaintValue, *color);
    // Pure yellow comes to 0.2126 + 0.7152 = 0.9278 and gets black scuffs; pure red, at 0.2126,
    // gets white ones.
    values.Set(kDamageValue, PaintLuminance(*color) >= kLightPaint ? Color::Black() : Color::White());
    appliedHex = hex;
    hexColor = std::move(hex);
}

void CarColorApplier::WriteStream(rooms::Values& stream) {
    stream = {hexColor};
}

void CarColorApplier::ReadStream(rooms::ValueReader& stream, rooms::Player& sender) {
    if (!view || view->IsMine() || view->Owner() != &sender) return;
    std::string hex;
    if (stream.Read(hex)) ApplyColor(hex);
}

void CarColorApplier::OnCreate() {
    paintRenderer = Get<MeshRenderer>();
    materialCount = paintRenderer ? static_cast<int>(paintRenderer->materials.size()) : 0;
    view = GetInParent<rooms::View>();
}

void CarColorApplier::OnEnable() {
    if (!*PlayMode::isMultiplayer || isGarage) return LoadColor();
    pendingLoad = CallAfter(kRemoteDelay, [this] { LoadColor(); });
}

void CarColorApplier::OnDisable() {
    // A load still waiting would subscribe the disabled component again, so it is stopped before
    // the handlers go.
    pendingLoad.Stop();
    EventHandler::OnColorApplied.Remove(*this);
    EventHandler::OnColorPreview.Remove(*this);
}

bool CarColorApplier::IsRemoteCopy() const {
    return *PlayMode::isMultiplayer && !isGarage && view && view->Owner() && !view->IsMine();
}

void CarColorApplier::LoadColor() {
    // Another player's car wears what its owner sends, and does not follow this player's panel.
    if (IsRemoteCopy()) return;
    if (const PlayerData* player = SavedData::TryGetPlayerData()) {
        const std::vector<std::string>& colors = player->carColors;
        const bool listed = carIndex >= 0 && carIndex < std::ssize(colors);
        // With three saved colours, index 5 falls back to the first one, and an empty list to
        // kNoSavedColor.
        hexColor = listed ? colors[carIndex] : !colors.empty() ? colors.front() : kNoSavedColor;
        ApplyColor("#" + hexColor);
    }
    // Removing first keeps one subscription per event however often this runs.
    EventHandler::OnColorApplied.Remove(*this);
    EventHandler::OnColorPreview.Remove(*this);
    EventHandler::OnColorApplied.Add(*this, &CarColorApplier::OnColorEvent);
    EventHandler::OnColorPreview.Add(*this, &CarColorApplier::OnColorEvent);
}
