/*
 * Creates the drive's texts through one chain of label settings, so callers vary content and
 * layout but not tint or shadow.
 */
#include "game/modes/tandem/TandemStyle.h"

#include "engine/ui/Ui.h"

namespace TandemMode::style {

Label& HudText(Object& parent, std::string text, std::string name, float font, Align align, Vec2 size) {
    return ui::Label(parent, std::move(text))
        .Named(std::move(name))
        .FontSize(font)
        .Tint(theme::kWhite)
        .Aligned(align)
        .Shadow()
        .Size(size.x, size.y);
}

}  // namespace TandemMode::style
