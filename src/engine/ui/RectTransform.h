#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Placement.h"

class UiComponent;

/// Whether an element's children swap left and right when the language is Arabic.
enum class Mirroring : uint8_t { Inherit, ByLanguage, Never };

/// The rectangle of a UI object. Its fields may be changed at any time: visible UI is laid out anew at the end of every
/// frame. The object's local scale, roll and position apply on top, about the pivot. Y is up.
class RectTransform final : public Component {
public:
    /// Fractions of the parent. Where the two differ, the element stretches between them, less `margin`.
    Vec2 anchorMin = Anchor::Center;
    Vec2 anchorMax = Anchor::Center;
    Vec2 pivot = Anchor::Center;
    Insets margin;

    /// From the anchor to the pivot. In a row, column or grid it shifts the element from its slot.
    Vec2 anchoredPosition{0.f};

    /// Without one, that side fits the content.
    std::optional<float> width;
    std::optional<float> height;
    Vec2 minSize{0.f};
    Vec2 maxSize{std::numeric_limits<float>::infinity()};

    /// This element's share of the room that is left over in a row or column.
    float grow = 0.f;
    std::optional<Align> alignSelf;

    /// Placed by its anchors even inside a row, column or grid.
    bool ignoreLayout = false;

    /// Keeps the pointer from what lies beneath. An element with a pointer handler always does.
    bool blocksPointer = false;
    Mirroring mirroring = Mirroring::Inherit;

    /// Where the `ui::` builders put this element's children, if not directly below it: a list's content, a dialog's
    /// card.
    Ref<Object> content;

    /// The object's rectangle; one that has none gets one that fills its parent.
    static RectTransform& Of(Object& object);

    void SetSize(Vec2 newSize);

    /// Pins the element's own `anchor` point to the same point of the parent. `inset` moves it in from the edges; along
    /// a centred axis it moves it right or up.
    void PlaceAt(Vec2 anchor, Vec2 inset = {});
    void StretchBetween(Vec2 from, Vec2 to, Insets insets = {});

    /// The results of the last layout; `ui::LayOut` brings them up to date. Local space has its origin at the pivot.
    Vec2 Size() const { return size; }
    Rect LocalRect() const;
    Rect ScreenRect() const;  ///< px
    Vec2 LocalToScreen(Vec2 local) const { return toScreen.Apply(local); }
    Vec2 ScreenToLocal(Vec2 pixel) const { return toScreen.Undo(pixel); }
    bool ContainsScreenPoint(Vec2 pixel) const;
    const Affine2& ToScreen() const { return toScreen; }
    bool IsMirrored() const { return mirrored; }

    /// The active children and the UI components, as of the last layout.
    const std::vector<Ref<RectTransform>>& Children() const { return children; }
    const std::vector<Ref<UiComponent>>& Parts() const { return parts; }

    /// For components that arrange children. Slots are measured from the parent's bottom-left corner, before mirroring.
    float PreferredWidth();
    float PreferredHeight(float atWidth);
    void SetSlot(Vec2 corner, Vec2 slotSize);
    Vec2 SlotCorner() const { return corner; }

    /// Lays out the subtree of a canvas.
    void LayOutAsRoot(Vec2 rootSize, const Affine2& rootToScreen);

    int Priority() const override { return kEnginePriority; }

private:
    void Gather(bool parentMirrored);
    void RefreshParts();
    void ArrangeChildren();
    void PlaceByAnchors(Vec2 parentSize);
    Affine2 ToParent(const RectTransform& parent) const;

    std::vector<Ref<RectTransform>> children;
    std::vector<Ref<UiComponent>> parts;
    size_t componentsSeen = 0;

    Vec2 corner{0.f};
    Vec2 size{0.f};
    Vec2 laidOutPivot{0.5f};
    Affine2 toScreen;
    bool mirrored = false;
    bool hasSlot = false;

    // Measured at most once in a layout.
    std::optional<float> measuredWidth;
    std::optional<float> heightMeasuredAt;
    float measuredHeight = 0.f;
};
