#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

/// Plain windows for developers' tools, described anew each frame.
namespace debug {

/// Raised once a frame. The functions below may only be called by its listeners.
Event<>& OnGui();

/// A window that can be dragged. `place` is where it first opens, in pixels from the top left corner of the screen;
/// a width or height of 0 fits the contents.
void Window(const std::string& title, const Rect& place, const std::function<void()>& contents);

void Label(const std::string& text);
/// At a place of its own, in pixels from the window's top left corner.
void LabelAt(Vec2 place, const std::string& text, const Color& color = Color::White());
/// Labels in columns of one width, in pixels.
void Row(std::span<const std::string> cells, float columnWidth = 70.f);
/// Keeps the next widget on the line of the last.
void SameLine();

/// Each is true in the frame in which it was used.
bool Button(const std::string& text);
bool Toggle(const std::string& text, bool& value);
bool Slider(const std::string& text, float& value, float least, float most);
bool TextField(const std::string& text, std::string& value, size_t maxLength);

/// The widgets in `contents` are greyed out and dead unless `enabled`.
void EnabledIf(bool enabled, const std::function<void()>& contents);

/// Text straight on the screen, at the top of `place`. `alignment` runs from 0, left, to 1, right.
void Caption(const Rect& place, const std::string& text, float size, float alignment = 0.f,
             const Color& color = Color::White());

/// For the application.
void UpdateGui();

}  // namespace debug
