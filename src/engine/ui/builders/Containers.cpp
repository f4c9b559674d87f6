/*
 * Builds the canvases, layout boxes, lists, dialogs and pages that the other builders fill. New
 * objects pass through `Element`, which follows the parent's `content` link, so a child added to a
 * dialog, page or list lands in its inner box. Frames and lists therefore create their own direct
 * parts first and set the link last. Headings and headers are found again by object name, so
 * "Title" and "Header" must stay as they are.
 */
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace ui {
namespace {

constexpr float kScrollBarRoom = 16.f;
constexpr float kDialogPadding = 48.f;
constexpr float kDialogMaxHeight = 1000.f;
constexpr float kDialogCorner = 20.f;

// `Gap` is chained for its returned box; the flow is a plain field and is set apart.
Box& NewBox(Object& parent, std::string name, Flow flow, float gap = 0.f) {
    Box& box = Element(parent, std::move(name)).Add<Box>().Gap(gap);
    box.flow = flow;
    return box;
}

// `addContent` runs while the list has no `content` link, so its box becomes a direct child of the
// list. Once the link is set, whatever callers add goes into that box and scrolls with it.
ScrollView& NewList(Object& parent, const std::function<Box&(Object&)>& addContent) {
    auto& list = Element(parent, "List").Add<ScrollView>().Grow().AlignSelf(Align::Stretch);
    list.GetObject().Add<Mask>();
    list.content = addContent(list).Named("Content");
    // The direction follows from the box that was built: a row scrolls sideways, a column or grid
    // does not. The room for the bar is then kept free at the bottom or at the right.
    list.horizontal = list.content->flow == Flow::Row;
    (list.horizontal ? list.content->padding.bottom : list.content->padding.right) = kScrollBarRoom;
    list.GetRect().content = list.content->GetObject();
    return list;
}

// Names the frame after the caption's key, so "pause.title" gives "pause.title Dialog", and an
// empty key just "Dialog". It only reads the title, which callers move from afterwards.
Box& NewFrame(Object& parent, const Caption& title, std::string_view kind) {
    Box& frame = Group(parent, title.Id().empty() ? std::string(kind) : fmt::format("{} {}", title.Id(), kind));
    // Overrides a `LeftToRight` canvas above it, so that dialogs and pages on a HUD still follow
    // the language.
    frame.GetRect().mirroring = Mirroring::ByLanguage;
    return frame;
}

}  // namespace

Canvas& ScreenCanvas(std::string name, int sortOrder, Object* parent) {
    Object& object = parent ? parent->AddChild(std::move(name)) : scene::NewObject(std::move(name));
    object.Add<RectTransform>();
    auto& canvas = object.Add<Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}

Canvas& HudCanvas(std::string name, int sortOrder, Object* parent) {
    return ScreenCanvas(std::move(name), sortOrder, parent).LeftToRight();
}

// Built on the HUD canvas, so it is not mirrored either. The scale turns units into metres: at
// 0.01, a width of 500 units is 5 m.
Canvas& WorldCanvas(Object& parent, std::string name, Vec2 size, float metresPerUnit) {
    Canvas& canvas = HudCanvas(std::move(name), 0, &parent).InWorldSpace(size);
    canvas.GetObject().SetLocalScale(Vec3(metresPerUnit));
    return canvas;
}

Object& Element(Object& parent, std::string name) {
    // Follows one link only: if the content box has a `content` of its own, that one is not used.
    Object* content = RectTransform::Of(parent).content;
    Object& element = (content ? *content : parent).AddChild(std::move(name));
    element.Add<RectTransform>();
    return element;
}

Box& Group(Object& parent, std::string name) {
    return NewBox(parent, std::move(name), Flow::Free).Stretch();
}

Box& Stack(Object& parent) {
    return NewBox(parent, "Stack", Flow::Free);
}

Box& Row(Object& parent, float gap) {
    return NewBox(parent, "Row", Flow::Row, gap).AlignItems(Align::Center);
}

Box& Column(Object& parent, float gap) {
    return NewBox(parent, "Column", Flow::Column, gap);
}

Box& Grid(Object& parent, int columns, float rowHeight, float gap) {
    Box& grid = NewBox(parent, "Grid", Flow::Grid, gap);
    grid.columns = columns;
    grid.cellSize.y = rowHeight;
    return grid;
}

Box& Spacer(Object& parent) {
    return Stack(parent).Named("Spacer").Grow();
}

::Picture& Divider(Object& parent) {
    // Two units at least either way, and stretched across, so the same line works in a row and in
    // a column.
    return Shape(parent, theme::kLine).Named("Divider").MinSize(2.f, 2.f).AlignSelf(Align::Stretch);
}

Box& Panel(Object& parent) {
    return Column(parent).Named("Panel").Pad(theme::kPadding).Background(theme::kPanel).Border(theme::kLine);
}

Box& Card(Object& parent) {
    return Column(parent).Named("Card").Pad(theme::kPadding).Background(theme::kCard);
}

Box& CardRow(Object& parent) {
    return Row(parent)
        .Named("Card")
        .Pad({theme::kPadding, 12.f})
        .MinSize(0.f, theme::kTouchSize)
        .Background(theme::kCard);
}

ScrollView& List(Object& parent, float gap) {
    return NewList(parent, [gap](Object& list) -> Box& { return Column(list, gap); });
}

ScrollView& HorizontalList(Object& parent, float gap) {
    // Replaces the centring that `Row` sets, so the entries fill the height of the list.
    return NewList(parent, [gap](Object& list) -> Box& { return Row(list, gap).AlignItems(Align::Stretch); });
}

ScrollView& GridList(Object& parent, int columns, float rowHeight, float gap) {
    return NewList(parent, [=](Object& list) -> Box& { return Grid(list, columns, rowHeight, gap); });
}

Box& Dialog(Object& parent, Caption title, float width) {
    Box& dialog = NewFrame(parent, title, "Dialog").Background(theme::kScrim, 0.f);
    Box& card = Column(dialog, theme::kPadding).Named("Content").Width(width).MaxHeight(kDialogMaxHeight);
    card.Pad(kDialogPadding).Background(theme::kDialog, kDialogCorner).Border(theme::kLine);
    // From here on, children added to the dialog go into the card instead of beside it.
    dialog.GetRect().content = card.GetObject();

    // Must be read before the title is moved into the label.
    const bool hasTitle = title != Caption();
    // The label is made even without a title, only hidden, so `TitleOf` still finds it and a
    // heading can be set later.
    Title(card, std::move(title)).Named("Title").FontSize(60.f).Centered().SetVisible(hasTitle);
    return dialog;
}

Box& ContentOf(Box& frame) {
    return frame.GetRect().content->GetOrAdd<Box>();
}

::Label& TitleOf(Box& frame) {
    return *Ref<Object>(frame.GetObject().FindDescendant("Title"))->Get<::Label>();
}

::Button& CloseButton(Box& dialog) {
    // The dialog's link puts the button into the card, and `At` takes it out of the card's column,
    // so the corner is the card's and not the screen's.
    return IconButton(dialog, "close")
        .Named("Close")
        .At(Anchor::TopRight, {16.f, 16.f})
        .Colors(theme::kDialog, theme::kMuted)
        .Cancels();
}

Box& Page(Object& parent, Caption title, Backdrop backdrop) {
    Box& page = NewFrame(parent, title, "Page");
    if (backdrop == Backdrop::Solid) {
        page.Background(theme::kBackdrop, 0.f).GetBackground().Gradient(theme::kDialog, theme::kBackdrop);
    }
    // The header is added before the page has its link, which makes it a direct child of the page,
    // where `BackButton` looks for it.
    Box& header = Row(page, theme::kPadding).Named("Header").At(Anchor::TopLeft, {theme::kMargin, 0.f});
    header.Height(theme::kHeaderHeight);
    // Without a backdrop the title lies straight on the world, so it gets a shadow to stay
    // readable.
    Title(header, std::move(title)).Named("Title").shadow = backdrop == Backdrop::SeeThrough;

    Box& body = Column(page, theme::kPadding).Named("Content");
    // The larger inset keeps the body 8 units clear of the header; the other three are the page
    // margin.
    body.Stretch({theme::kMargin, theme::kHeaderHeight + 8.f, theme::kMargin, theme::kMargin});
    page.GetRect().content = body.GetObject();
    return page;
}

::Button& BackButton(Box& page) {
    ::Button& back = IconButton(*Ref<Object>(page.GetObject().Find("Header")), "arrow_back").Named("Back").Cancels();
    // The title is already in the header's row, so the arrow has to be moved to the front to stand
    // before it.
    back.GetObject().SetSiblingIndex(0);
    return back;
}

}  // namespace ui
