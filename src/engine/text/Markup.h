#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

/// The tags of rich labels: <b>, <i>, <u>, <color=#RRGGBB> and <link=id>, each with its closing tag. "<<" is a plain
/// '<', and anything else in angle brackets is shown as it stands.
namespace markup {

struct Style {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<Color> color;
    std::string link;
};

/// Code points, each with the index of its style.
struct StyledText {
    std::u32string codePoints;
    std::vector<uint16_t> styleOf;
    std::vector<Style> styles;
};

StyledText Parse(std::string_view text, const Style& base);

/// All of `text` in one style, tags or not.
StyledText Plain(std::string_view text, const Style& style);

/// Makes `text` safe to put inside markup.
std::string Escape(std::string_view text);

}  // namespace markup
