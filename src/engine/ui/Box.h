#pragma once

#include "engine/ui/Picture.h"

/// How a box places its children.
enum class Flow : uint8_t { Free, Row, Column, Grid };

/// A container. Without a size of its own it fits its children. When a row is too tight, those children that have no
/// fixed width give way.
class Box final : public Widget<Box> {
public:
    Flow flow = Flow::Free;
    float gap = 0.f;
    Insets padding;

    /// Across the flow. A child with a fixed size is centred instead of stretched.
    Align alignItems = Align::Stretch;

    /// Along the flow, when no child grows. Stretch puts the spare room between the children.
    Align justify = Align::Start;

    /// A grid has `columns` columns or, at 0, as many as are at least `cellSize.x` wide. Rows of height 0 fit.
    int columns = 0;
    Vec2 cellSize{0.f};

    Box& Gap(float newGap);
    Box& Pad(Insets newPadding);
    Box& AlignItems(Align align);
    Box& Justify(Align align);
    Box& Centered() { return AlignItems(Align::Center).Justify(Align::Center); }

    /// Gives it a rounded background, which also stops the pointer.
    Box& Background(Color color, float cornerRadius = theme::kCorner);
    Box& Border(Color color, float width = 2.f);

    /// Hides what sticks out.
    Box& Clip(float cornerRadius = 0.f);

    /// The picture behind it, added if there is none.
    Picture& GetBackground();

    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    void Arrange() override;

private:
    struct Item {
        RectTransform* rect;
        Vec2 size;
    };

    void CollectItems();
    void SizeRow(float innerWidth);
    void SizeColumn(float innerWidth);
    void SizeGrid(float innerWidth);
    void Distribute(int axis, float room);
    float LengthAlong(int axis) const;
    float LargestAlong(int axis) const;
    void PlaceLine(int axis, Vec2 inner);
    void PlaceGrid(Vec2 inner);
    int ColumnCount(float innerWidth) const;
    Align AlignOf(const RectTransform& child, int crossAxis) const;

    /// The children that take part in the flow; only good during a layout.
    std::vector<Item> items;
};
