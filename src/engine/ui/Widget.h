#pragma once

#include <string>

#include "engine/ui/UiComponent.h"

/// The chainable placement calls of every widget: `ui::Button(row, text).Width(320).Named("Buy")`.
/// A widget stands for its object wherever an `Object&` is wanted; to fill a `Ref<Object>`, use `GetObject()`.
template <class Self>
class Widget : public UiComponent {
public:
    operator Object&() const { return GetObject(); }

    /// Names the object, for searches and for tests.
    Self& Named(std::string name) {
        GetObject().name = std::move(name);
        return This();
    }
    Self& Hidden() {
        GetObject().SetActive(false);
        return This();
    }
    void SetVisible(bool visible) { GetObject().SetActive(visible); }

    Self& Size(float width, float height) { return Set(&RectTransform::width, width).Height(height); }
    Self& Size(float side) { return Size(side, side); }
    Self& Width(float width) { return Set(&RectTransform::width, width); }
    Self& Height(float height) { return Set(&RectTransform::height, height); }
    Self& MinSize(float width, float height) { return Set(&RectTransform::minSize, Vec2(width, height)); }
    Self& MaxWidth(float width) { return Set(&RectTransform::maxSize, Vec2(width, GetRect().maxSize.y)); }
    Self& MaxHeight(float height) { return Set(&RectTransform::maxSize, Vec2(GetRect().maxSize.x, height)); }

    /// Takes a share of the room left over in the row or column.
    Self& Grow(float share = 1.f) { return Set(&RectTransform::grow, share); }

    /// Across the row or column, in place of its `AlignItems`.
    Self& AlignSelf(Align align) { return Set(&RectTransform::alignSelf, align); }

    /// Pins it to a point of the parent, outside any row or column: `At(Anchor::BottomRight, {48, 48})`.
    Self& At(Vec2 anchor, Vec2 inset = {}) {
        GetRect().PlaceAt(anchor, inset);
        return This();
    }

    /// Fills the parent, outside any row or column.
    Self& Stretch(Insets insets = {}) { return Stretch(Anchor::BottomLeft, Anchor::TopRight, insets); }

    /// Runs along an edge or over a part of the parent: `Stretch(Anchor::TopLeft, Anchor::TopRight).Height(120)`.
    Self& Stretch(Vec2 from, Vec2 to, Insets insets = {}) {
        GetRect().StretchBetween(from, to, insets);
        return This();
    }
    Self& Pivot(Vec2 pivot) { return Set(&RectTransform::pivot, pivot); }

    /// Keeps what is inside from swapping sides in Arabic: pedals, maps, gauges, anything placed from a pointer.
    Self& LeftToRight() { return Set(&RectTransform::mirroring, Mirroring::Never); }
    Self& BlocksPointer(bool blocks = true) { return Set(&RectTransform::blocksPointer, blocks); }

private:
    Self& This() { return static_cast<Self&>(*this); }

    template <class Field, class Value>
    Self& Set(Field RectTransform::* field, Value value) {
        GetRect().*field = value;
        return This();
    }
};
