/*
 * Hands the frame's input to Dear ImGui, lets the listeners of OnGui describe their windows, and
 * draws the result on the debug overlay. UpdateGui runs a whole ImGui frame, from NewFrame to
 * Render; Paint then reads the draw data that Render left behind. The widget functions work on
 * ImGui's current frame, which is why they belong inside OnGui. ImGui counts y from the top and
 * the engine from the bottom, so positions are flipped on the way in and again on the way out.
 */
#include "engine/debug/DebugGui.h"

#include <imgui.h>

#include "engine/core/RunLocal.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"

namespace debug {
namespace {

// Dear ImGui wants a time step above zero, so a frame in which no time passed counts as this many
// seconds.
constexpr float kLeastDelta = 1e-4f;

/// Dear ImGui counts y down from the top, in positions and in texture coordinates.
Vec2 Flipped(Vec2 point, float height) {
    // The flip is its own inverse, so it serves both directions: with a height of 600, 20 becomes
    // 580 and 580 becomes 20.
    return {point.x, height - point.y};
}

class Gui : public Referable {
public:
    Gui() : context(ImGui::CreateContext()) {
        // Without a settings file, window positions are not carried from one run to the next.
        ImGui::GetIO().IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        Image image(width, height);
        // The atlas keeps ownership of its pixels, so they are copied. The cast relies on Pixel
        // having the layout of four RGBA bytes.
        std::copy_n(reinterpret_cast<const Pixel*>(pixels), image.Pixels().size(), image.Pixels().begin());
        font = Texture::Create(std::move(image));
        render::OnDebugOverlay().Add(*this, &Gui::Paint);
    }

    ~Gui() { ImGui::DestroyContext(context); }

    void Update() {
        ImGuiIO& io = ImGui::GetIO();
        const auto touches = input::Touches();
        // The first touch leads the pointer, and the mouse does so only when there is none. A
        // touch that has just ended still gives its position, so the button is released where the
        // finger was lifted.
        const Vec2 pointer = Flipped(touches.empty() ? input::MousePosition() : touches[0].position, Screen::Size().y);
        io.DisplaySize = {Screen::Size().x, Screen::Size().y};
        io.DeltaTime = std::max(Time::UnscaledDelta(), kLeastDelta);
        io.MousePos = {pointer.x, pointer.y};
        io.MouseDown[0] = !touches.empty() && touches[0].phase != Touch::Phase::Ended;
        io.MouseWheel = input::Wheel();
        io.AddInputCharactersUTF8(input::TypedText().c_str());
        // ImGui looks keys up through this map, by the engine's own key numbers. Backspace is the
        // only editing key it is told about.
        io.KeyMap[ImGuiKey_Backspace] = static_cast<int>(Key::Backspace);
        io.KeysDown[static_cast<int>(Key::Backspace)] = input::IsHeld(Key::Backspace);
        // The input has to be in place before NewFrame, and widgets may only be described between
        // NewFrame and Render.
        ImGui::NewFrame();
        OnGui().Raise();
        ImGui::Render();
    }

private:
    void Paint(DrawList& list) const {
        const ImDrawData* data = ImGui::GetDrawData();
        // Without listeners Update no longer runs, and the draw data would still show the windows
        // of an earlier frame.
        if (!data || !OnGui().HasListeners()) return;
        list.SetTransform(Vec2());
        for (const ImDrawList* source : std::span(data->CmdLists, data->CmdListsCount)) Copy(*source, list);
    }

    void Copy(const ImDrawList& source, DrawList& list) const {
        const float height = Screen::Size().y;
        std::vector<DrawList::Point> points;
        for (const ImDrawVert& vertex : source.VtxBuffer) {
            const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
            points.push_back({Flipped({vertex.pos.x, vertex.pos.y}, height), Flipped({vertex.uv.x, vertex.uv.y}, 1.f),
                              Color{color.x, color.y, color.z, color.w}});
        }
        for (const ImDrawCmd& command : source.CmdBuffer) {
            const ImVec4& clip = command.ClipRect;
            // A command is a run of indices into the vertex list that all commands of this source
            // share, so each gets the full list of points.
            const ImDrawIdx* first = source.IdxBuffer.Data + command.IdxOffset;
            // ClipRect holds left, top, right and bottom. Flipping swaps the roles of top and
            // bottom: with a height of 600, 100 to 300 from the top becomes 300 to 500 from the
            // bottom.
            list.PushClip(Rect::FromMinMax(Flipped({clip.x, clip.w}, height), Flipped({clip.z, clip.y}, height)));
            list.AddTriangles(points, std::vector<uint32_t>(first, first + command.ElemCount), font.get());
            list.PopClip();
        }
    }

    ImGuiContext* context;
    TexturePtr font;
};

RunLocal<Gui> gui;

}  // namespace

Event<>& OnGui() {
    static RunLocal<Event<>> event;
    return *event;
}

void Window(const std::string& title, const Rect& place, const std::function<void()>& contents) {
    // The position is only a first suggestion, so a dragged window stays where it was put, while
    // the size is set again every frame.
    ImGui::SetNextWindowPos({place.x, place.y}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({place.width, place.height});
    // ImGui tells windows apart by title and accepts no empty one; what follows "##" is not
    // displayed. Windows of the same title share one body.
    if (ImGui::Begin(title.empty() ? "##untitled" : title.c_str(), nullptr, ImGuiWindowFlags_NoResize)) {
        Log::Guard("DebugGui", contents);
    }
    // End is due even when Begin returned false for a collapsed window.
    ImGui::End();
}

void Label(const std::string& text) {
    ImGui::TextUnformatted(text.c_str());
}

void LabelAt(Vec2 place, const std::string& text, const Color& color) {
    const ImVec2 corner = ImGui::GetWindowPos();
    // Draw lists take screen positions, so the window's corner is added.
    ImGui::GetWindowDrawList()->AddText({corner.x + place.x, corner.y + place.y}, color.Packed(), text.c_str());
}

void Row(std::span<const std::string> cells, float columnWidth) {
    for (size_t column = 0; column < cells.size(); ++column) {
        // The offset counts from the window's left edge, not from the last cell: at a width of 70
        // the third cell starts at 140.
        if (column > 0) ImGui::SameLine(column * columnWidth);
        Label(cells[column]);
    }
}

void SameLine() {
    ImGui::SameLine();
}

bool Button(const std::string& text) {
    return ImGui::Button(text.c_str());
}

bool Toggle(const std::string& text, bool& value) {
    return ImGui::Checkbox(text.c_str(), &value);
}

bool Slider(const std::string& text, float& value, float least, float most) {
    return ImGui::SliderFloat(text.c_str(), &value, least, most);
}

// Edits a copy of fixed size, as ImGui writes into a plain character buffer. The limit counts
// bytes, and longer text is cut: with a limit of 3, "hello" is shown as "hel". `value` itself
// changes only once the user edits.
bool TextField(const std::string& text, std::string& value, size_t maxLength) {
    std::string buffer = value;
    buffer.resize(maxLength + 1);
    buffer.back() = '\0';
    if (!ImGui::InputText(text.c_str(), buffer.data(), buffer.size())) return false;
    // Copying up to the first terminator drops the padding of the buffer.
    value = buffer.c_str();
    return true;
}

void EnabledIf(bool enabled, const std::function<void()>& contents) {
    ImGui::BeginDisabled(!enabled);
    Log::Guard("DebugGui", contents);
    ImGui::EndDisabled();
}

void Caption(const Rect& place, const std::string& text, float size, float alignment, const Color& color) {
    ImFont* font = ImGui::GetFont();
    const float width = font->CalcTextSizeA(size, FLT_MAX, 0.f, text.c_str()).x;
    // The alignment shares out the space left over: text 80 wide in a place 200 wide at x 100,
    // centred with 0.5, starts at 100 + 120 * 0.5 = 160.
    const ImVec2 corner(place.x + (place.width - width) * alignment, place.y);
    ImGui::GetForegroundDrawList()->AddText(font, size, corner, color.Packed(), text.c_str());
}

void UpdateGui() {
    if (OnGui().HasListeners()) gui->Update();
}

}  // namespace debug
