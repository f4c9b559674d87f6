/*
 * Measures and places the children of a container. The preferred sizes tell what the box would
 * like; `Arrange` works the sizes out again from the size it got and hands out the slots. Both go
 * through `items`, which is collected anew for each measurement, so sizes from an earlier call are
 * not reused. Free flow is measured but places nothing.
 */
#include "engine/ui/Box.h"

#include "engine/ui/Mask.h"

namespace {

constexpr int kX = 0;
constexpr int kY = 1;

bool IsFixed(const RectTransform& rect, int axis) {
    return (axis == kX ? rect.width : rect.height).has_value();
}

float FractionOf(Align align) {
    return align == Align::Center ? 0.5f : align == Align::End ? 1.f : 0.f;
}

}  // namespace

Box& Box::Gap(float newGap) {
    gap = newGap;
    return *this;
}

Box& Box::Pad(Insets newPadding) {
    padding = newPadding;
    return *this;
}

Box& Box::AlignItems(Align align) {
    alignItems = align;
    return *this;
}

Box& Box::Justify(Align align) {
    justify = align;
    return *this;
}

Box& Box::Background(Color color, float cornerRadius) {
    GetBackground().Tint(color).Rounded(cornerRadius);
    return BlocksPointer();
}

Box& Box::Border(Color color, float width) {
    GetBackground().Border(color, width);
    return *this;
}

Box& Box::Clip(float cornerRadius) {
    GetObject().GetOrAdd<Mask>().cornerRadius = cornerRadius;
    return *this;
}

// A picture added here starts with a clear tint, so a border can be set without filling the box.
Picture& Box::GetBackground() {
    if (auto* existing = Get<Picture>()) return *existing;
    return GetObject().Add<Picture>().Tint(theme::kClear).Rounded();
}

float Box::PreferredWidth() {
    CollectItems();
    for (Item& item : items) item.size.x = item.rect->PreferredWidth();
    float width = flow == Flow::Row ? LengthAlong(kX) : LargestAlong(kX);
    // A grid is as wide as its columns at the widest child or `cellSize.x`: 3 columns of 100 with
    // a gap of 10 ask for (100 + 10) * 3 - 10 = 320. With `columns` at 0 it asks for one column.
    if (flow == Flow::Grid) width = (std::max(width, cellSize.x) + gap) * std::max(columns, 1) - gap;
    return width + padding.Total().x;
}

float Box::PreferredHeight(float width) {
    const float innerWidth = width - padding.Total().x;
    float height = 0.f;
    if (flow == Flow::Grid) {
        SizeGrid(innerWidth);
        const size_t step = ColumnCount(innerWidth);
        // `SizeGrid` gives a whole row one height, so the first item of each row is enough.
        for (size_t first = 0; first < items.size(); first += step) height += items[first].size.y + (first ? gap : 0.f);
    } else if (flow == Flow::Row) {
        SizeRow(innerWidth);
        height = LargestAlong(kY);
    } else {
        SizeColumn(innerWidth);
        height = flow == Flow::Column ? LengthAlong(kY) : LargestAlong(kY);
    }
    return height + padding.Total().y;
}

void Box::Arrange() {
    const Vec2 inner = GetRect().Size() - padding.Total();
    if (flow == Flow::Row) {
        SizeRow(inner.x);
        for (auto& [rect, size] : items) {
            const bool stretches = AlignOf(*rect, kY) == Align::Stretch;
            // Only a height that is not fixed is held to the box. A stretched child fills it up to
            // its own `maxSize.y`.
            if (!rect->height) size.y = std::min(stretches ? rect->maxSize.y : size.y, inner.y);
        }
        PlaceLine(kX, inner);
    } else if (flow == Flow::Column) {
        SizeColumn(inner.x);
        Distribute(kY, inner.y);
        PlaceLine(kY, inner);
    } else if (flow == Flow::Grid) {
        SizeGrid(inner.x);
        PlaceGrid(inner);
    }
}

void Box::CollectItems() {
    items.clear();
    for (RectTransform* child : GetRect().Children()) {
        if (!child->ignoreLayout) items.push_back({child, {}});
    }
}

// Widths must be final before heights are asked for, since a wrapped text grows taller as it gets
// narrower.
void Box::SizeRow(float innerWidth) {
    CollectItems();
    for (auto& [rect, size] : items) size.x = rect->PreferredWidth();
    Distribute(kX, innerWidth);
    for (auto& [rect, size] : items) size.y = rect->PreferredHeight(size.x);
}

void Box::SizeColumn(float innerWidth) {
    CollectItems();
    for (auto& [rect, size] : items) {
        // Free flow is measured here too, but without stretching, so its children count with their
        // preferred width.
        const bool stretches = flow == Flow::Column && AlignOf(*rect, kX) == Align::Stretch;
        size.x = stretches ? rect->maxSize.x : rect->PreferredWidth();
        if (!rect->width) size.x = std::min(size.x, innerWidth);
        size.y = rect->PreferredHeight(size.x);
    }
}

void Box::SizeGrid(float innerWidth) {
    CollectItems();
    const size_t count = ColumnCount(innerWidth);
    // Each column carries one gap except the last, hence the gap added before the division and
    // taken off after it: 350 wide with 3 columns and a gap of 10 gives 360 / 3 - 10 = 110.
    const float cellWidth = (innerWidth + gap) / count - gap;
    for (size_t first = 0; first < items.size(); first += count) {
        const auto row = std::span(items).subspan(first, std::min(count, items.size() - first));
        float height = cellSize.y;
        for (const Item& item : row) {
            if (cellSize.y <= 0.f) height = std::max(height, item.rect->PreferredHeight(cellWidth));
        }
        for (Item& item : row) item.size = {cellWidth, height};
    }
}

// Shares spare room among growing children, or takes what is lacking from children without a fixed
// width, in proportion to what each has above its minimum. Widths 200 and 100 with minimum 0 and a
// gap of 10 in a room of 250 lack 60 of 300, so each gives up a fifth: 160 + 10 + 80 = 250.
void Box::Distribute(int axis, float room) {
    float spare = room + gap;
    float shares = 0.f;
    float yielding = 0.f;
    for (const auto& [rect, size] : items) {
        const bool grows = rect->grow > 0.f && !IsFixed(*rect, axis);
        spare -= gap + (grows ? 0.f : size[axis]);
        shares += grows ? rect->grow : 0.f;
        // Only widths yield. In a column that is too tight `yielding` stays 0 and the children
        // keep their heights.
        if (!grows && axis == kX && !rect->width) yielding += size.x - rect->minSize.x;
    }
    for (auto& [rect, size] : items) {
        if (IsFixed(*rect, axis)) continue;
        if (rect->grow > 0.f) {
            // A child that grows here was counted in `shares`, so the divisor is above zero. The
            // lower bound matters when the others already overfill the room and `spare` is
            // negative.
            size[axis] = std::clamp(spare * rect->grow / shares, 0.f, rect->maxSize[axis]);
        } else if (spare < 0.f && yielding > 0.f) {
            size.x -= (size.x - rect->minSize.x) * std::min(-spare / yielding, 1.f);
        }
    }
}

float Box::LengthAlong(int axis) const {
    // Growing children are sized by their shares, so the one that needs most for its share sets the size of all.
    float length = items.empty() ? 0.f : -gap;
    float shares = 0.f;
    float lengthOfShare = 0.f;
    for (const auto& [rect, size] : items) {
        const bool grows = rect->grow > 0.f && !IsFixed(*rect, axis);
        length += gap + (grows ? 0.f : size[axis]);
        if (!grows) continue;
        shares += rect->grow;
        lengthOfShare = std::max(lengthOfShare, size[axis] / rect->grow);
    }
    // Children with `grow` 1 and 2 that need 100 and 120 need 100 and 60 a share. The larger
    // counts for all 3 shares, which makes 300, so that `Distribute` gives both enough.
    return length + shares * lengthOfShare;
}

float Box::LargestAlong(int axis) const {
    float largest = 0.f;
    for (const Item& item : items) largest = std::max(largest, item.size[axis]);
    return largest;
}

// Places the items one after another along `axis`. Two items of 100 with a gap of 10 in 300 leave
// 90 spare: centred they start at 45, and with Stretch the step between them becomes 10 + 90.
void Box::PlaceLine(int axis, Vec2 inner) {
    const int cross = 1 - axis;
    float spare = inner[axis] + gap;
    for (const Item& item : items) spare -= item.size[axis] + gap;
    const bool spreads = justify == Align::Stretch && items.size() > 1;
    // A negative spare is not spread, as the children would then overlap.
    const float step = gap + (spreads ? std::max(spare, 0.f) / (items.size() - 1) : 0.f);

    Vec2 fromTopLeft;
    fromTopLeft[axis] = spare * FractionOf(justify);
    for (const auto& [rect, size] : items) {
        const Align align = AlignOf(*rect, cross);
        fromTopLeft[cross] = (inner[cross] - size[cross]) * (align == Align::Stretch ? 0.5f : FractionOf(align));
        // Positions are counted down from the top, but a slot is given by its lower left corner
        // with y upwards, hence the subtraction of offset and height.
        rect->SetSlot({padding.left + fromTopLeft.x, padding.bottom + inner.y - fromTopLeft.y - size.y}, size);
        fromTopLeft[axis] += size[axis] + step;
    }
}

void Box::PlaceGrid(Vec2 inner) {
    const size_t count = ColumnCount(inner.x);
    float top = padding.bottom + inner.y;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& [rect, size] = items[i];
        rect->SetSlot({padding.left + (i % count) * (size.x + gap), top - size.y}, size);
        // The row ends here, and its height is still that of the current item, as all items of a
        // row share it.
        if (i % count == count - 1) top -= size.y + gap;
    }
}

int Box::ColumnCount(float innerWidth) const {
    if (columns > 0) return columns;
    // In 320 with cells of 100 and a gap of 10, 330 / 110 gives 3 columns. The inner bound keeps
    // the divisor from zero when no cell size is set, and the outer one keeps at least one column
    // for the callers that divide by the count.
    return std::max(static_cast<int>((innerWidth + gap) / std::max(cellSize.x + gap, 1.f)), 1);
}

Align Box::AlignOf(const RectTransform& child, int crossAxis) const {
    const Align align = child.alignSelf.value_or(alignItems);
    // A fixed size cannot stretch, so it is centred in the room across the flow.
    return align == Align::Stretch && IsFixed(child, crossAxis) ? Align::Center : align;
}
