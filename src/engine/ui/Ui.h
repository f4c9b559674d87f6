#pragma once

#include "engine/ui/Box.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Spinner.h"
#include "engine/ui/widgets/TabGroup.h"
#include "engine/ui/widgets/Toggle.h"

/// Themed builders. Each adds an object below `parent`, which may be another widget, and returns its widget:
///
///     auto& dialog = ui::Dialog(canvas, Tr("pause.title")).Hidden();
///     auto& row = ui::Row(dialog);
///     ui::Button(row, Tr("pause.garage")).Grow().OnClick(menu, &PauseMenu::Leave);
///     ui::PrimaryButton(row, Tr("pause.resume")).Grow().Hides(dialog);
///     menu.panel = dialog.GetObject();
///
/// Things fit their content unless they are given a size (see `Widget`). Lay out for English: Arabic is mirrored by
/// itself. A control with a caption is named after the caption's key.
namespace ui {

/// The `Canvas::sortOrder` of what may lie over what.
inline constexpr int kHudOrder = 0;
inline constexpr int kMenuOrder = 100;
inline constexpr int kPopupOrder = 200;
inline constexpr int kLoadingOrder = 300;
inline constexpr int kAlertOrder = 400;

/// A canvas over the whole screen, as a new root object or below `parent`.
Canvas& ScreenCanvas(std::string name, int sortOrder = kMenuOrder, Object* parent = nullptr);

/// A screen canvas that is not mirrored, for driving controls. Dialogs and screens on it still are.
Canvas& HudCanvas(std::string name, int sortOrder = kHudOrder, Object* parent = nullptr);

/// A canvas of `size` units in the scene; set its object's pose to place it.
Canvas& WorldCanvas(Object& parent, std::string name, Vec2 size, float metresPerUnit = 0.01f);

/// A bare UI object, to put a component of your own on.
Object& Element(Object& parent, std::string name);

/// Fills its parent and places its children by their anchors: a page or a layer that is switched as a whole.
Box& Group(Object& parent, std::string name);

/// Places its children by their anchors, in its middle by default, and takes part in its parent's row or column.
Box& Stack(Object& parent);

/// Children are centred across a row, and stretched across a column.
Box& Row(Object& parent, float gap = theme::kGap);
Box& Column(Object& parent, float gap = theme::kGap);
Box& Grid(Object& parent, int columns, float rowHeight = 0.f, float gap = theme::kGap);

/// Takes the spare room of a row or column.
Box& Spacer(Object& parent);
::Picture& Divider(Object& parent);

/// Padded columns on a background: a panel lies over the world, a card on a panel.
Box& Panel(Object& parent);
Box& Card(Object& parent);

/// A padded row on a card's background: an entry of a list, or a setting with its controls.
Box& CardRow(Object& parent);

/// A small rounded tag, such as "NEW" or a level. The label's parent is the tag.
::Label& Badge(Object& parent, Caption text, Color color = theme::kAccent);

/// A notification dot on the corner of `parent`.
::Picture& Dot(Object& parent);

/// An accent frame over `parent`, which marks it as chosen.
::Picture& Outline(Object& parent, Color color = theme::kAccent);

/// Scrolling lists. They grow to the room that their row or column has left.
ScrollView& List(Object& parent, float gap = theme::kGap);
ScrollView& HorizontalList(Object& parent, float gap = theme::kGap);
ScrollView& GridList(Object& parent, int columns, float rowHeight = 0.f, float gap = theme::kGap);

/// A modal: a scrim over the screen and, in its middle, a card with a column that children go into. The returned box
/// is the whole of it. With an empty title there is no heading.
Box& Dialog(Object& parent, Caption title, float width = 880.f);

/// The card of a dialog, or the body of a page.
Box& ContentOf(Box& frame);

/// The heading of a dialog or a page.
::Label& TitleOf(Box& frame);

/// The cross in a dialog's corner.
::Button& CloseButton(Box& dialog);

enum class Backdrop { Solid, SeeThrough };

/// A whole screen: the title in the header, and below it a column, within the margins, that children go into. The end
/// of the header stays free for a top bar. A see-through page leaves the world visible and touchable.
Box& Page(Object& parent, Caption title, Backdrop backdrop = Backdrop::Solid);

/// The arrow before a page's title, named "Back".
::Button& BackButton(Box& page);

::Label& Title(Object& parent, Caption text = {});
::Label& Heading(Object& parent, Caption text = {});
::Label& Label(Object& parent, Caption text = {});

/// Small and muted.
::Label& Note(Object& parent, Caption text = {});

/// Wraps, and is as high as its lines.
::Label& Paragraph(Object& parent, Caption text = {});

/// A Material icon by its name: "settings", "directions_car".
::Picture& Icon(Object& parent, std::string name, float size = theme::kIconSize, Color color = theme::kText);

/// These two have no size until they are given one.
::Picture& Picture(Object& parent, Sprite sprite = {});
::Picture& Shape(Object& parent, Color color, float cornerRadius = 0.f);

/// Returns the filled part, whose `fillAmount` is the progress; its parent is the track.
::Picture& ProgressBar(Object& parent, Color color = theme::kAccent, float height = 16.f);
::Spinner& Spinner(Object& parent, float size = theme::kTouchSize);

::Button& Button(Object& parent, Caption text);

/// The one main action of a screen.
::Button& PrimaryButton(Object& parent, Caption text);
::Button& DangerButton(Object& parent, Caption text);

/// Square, and named after its icon.
::Button& IconButton(Object& parent, std::string icon, float size = theme::kTouchSize);

/// A card that can be tapped: an empty padded column.
::Button& CardButton(Object& parent, std::string name);

/// A card with an icon over a caption, for menus.
::Button& Tile(Object& parent, std::string icon, Caption text);

/// A sunken strip that switches its own tabs: `tabs.Add(Tr("daily"), &dailyPage.GetObject())`.
TabGroup& Tabs(Object& parent);

/// For tabs and segmented choices that game code switches: the strip, a button in it, and how to mark the chosen one,
/// which alone has its background enabled and is not interactable.
Box& TabStrip(Object& parent, Flow flow = Flow::Row);
::Button& Tab(Object& strip, Caption text);
void ShowTabAsChosen(::Button& tab, bool chosen);

::Toggle& Toggle(Object& parent, Caption text = {});
::Slider& Slider(Object& parent);
::InputField& InputField(Object& parent, Caption placeholder = {});

}  // namespace ui
