/*
 * Turns tagged text into code points that carry the index of a style. Parse copies plain runs
 * through Append and hands a '<' to ApplyTag, which keeps a stack of open styles, as indices into
 * the style list. "a<b>c</b>" gives the styles {base, bold} and the indices 0, 1, 0.
 */
#include "engine/text/Markup.h"

#include "engine/core/Text.h"

namespace markup {
namespace {

constexpr size_t kMaxStyles = 1024;

void Append(StyledText& styled, std::string_view text, size_t style) {
    styled.codePoints += Text::Decode(text);
    // The resize fills just the new entries, so earlier characters keep their style.
    styled.styleOf.resize(styled.codePoints.size(), static_cast<uint16_t>(style));
}

std::string_view Unquote(std::string_view value) {
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// Works on a copy of the enclosing style, so nested tags add up.
std::optional<Style> Open(std::string_view tag, Style style) {
    constexpr std::string_view kColor = "color=";
    constexpr std::string_view kLink = "link=";
    if (tag == "b") {
        style.bold = true;
    } else if (tag == "i") {
        style.italic = true;
    } else if (tag == "u") {
        style.underline = true;
    } else if (tag.starts_with(kColor)) {
        style.color = Color::Parse(Unquote(tag.substr(kColor.size())));
        if (!style.color) return std::nullopt;
    } else if (tag.starts_with(kLink)) {
        style.link = Unquote(tag.substr(kLink.size()));
        style.underline = true;
    } else {
        return std::nullopt;
    }
    return style;
}

bool IsClosing(std::string_view tag) {
    return tag == "/b" || tag == "/i" || tag == "/u" || tag == "/color" || tag == "/link";
}

/// Applies the tag that `text` starts with and returns its length, or 0 when there is none.
size_t ApplyTag(std::string_view text, StyledText& styled, std::vector<size_t>& open) {
    const size_t end = text.find('>');
    // Without a '>', the caller shows the '<' as text.
    if (end == text.npos) return 0;
    const std::string_view tag = text.substr(1, end - 1);
    if (IsClosing(tag)) {
        // A closing tag ends the innermost open style, whichever its name. The base stays at the
        // bottom, so `open.back()` is valid even after stray closing tags.
        if (open.size() > 1) open.pop_back();
        return end + 1;
    }
    auto style = Open(tag, styled.styles[open.back()]);
    if (!style || styled.styles.size() >= kMaxStyles) return 0;
    open.push_back(styled.styles.size());
    styled.styles.push_back(std::move(*style));
    return end + 1;
}

}  // namespace

StyledText Parse(std::string_view text, const Style& base) {
    StyledText styled{.styles = {base}};
    std::vector<size_t> open = {0};
    while (!text.empty()) {
        const size_t plainLength = std::min(text.find('<'), text.size());
        Append(styled, text.substr(0, plainLength), open.back());
        text.remove_prefix(plainLength);
        if (text.empty()) break;

        const bool escaped = text.starts_with("<<");
        const size_t tagLength = escaped ? 0 : ApplyTag(text, styled, open);
        if (tagLength == 0) Append(styled, "<", open.back());
        // Skips both characters of "<<", a whole tag, or just a '<' that starts no tag; the text
        // after that one is scanned as usual.
        text.remove_prefix(escaped ? 2 : std::max<size_t>(tagLength, 1));
    }
    return styled;
}

StyledText Plain(std::string_view text, const Style& style) {
    StyledText styled{.styles = {style}};
    Append(styled, text, 0);
    return styled;
}

// Doubles each '<', which Parse reads back as one.
std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char character : text) escaped.append(character == '<' ? 2 : 1, character);
    return escaped;
}

}  // namespace markup
