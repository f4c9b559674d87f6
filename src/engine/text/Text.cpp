/*
 * Holds a text as a plain string, a key with arguments or an English and Arabic pair, and turns it
 * into a string only in Resolve. A later call therefore follows the language selected by then.
 */
#include "engine/text/Text.h"

#include "engine/core/Log.h"
#include "engine/text/Language.h"
#include "engine/text/Markup.h"
#include "engine/text/StringTables.h"

Text Text::FromKey(std::string key, std::vector<Text> arguments) {
    Text text(std::move(key));
    text.kind = Kind::Key;
    text.arguments = std::move(arguments);
    return text;
}

Text Text::Bilingual(std::string english, std::string arabic) {
    Text text(std::move(english));
    text.kind = Kind::Bilingual;
    text.arabic = std::move(arabic);
    return text;
}

std::string Text::Resolve() const {
    return Resolve(false);
}

std::string Text::ResolveMarkup() const {
    return Resolve(true);
}

std::string Text::Resolve(bool escapeArguments) const {
    if (kind == Kind::Plain) return source;
    if (kind == Kind::Bilingual) return language::Selected() == language::kArabic ? arabic : source;

    const std::string* pattern = strings::Find(source);
    if (!pattern) {
        Log::Error("[Strings] No table in data/strings/{} has the key \"{}\"", language::Selected(), source);
        // The key itself stands in for the missing text.
        return source;
    }
    std::string result;
    for (std::string_view rest = *pattern; !rest.empty();) {
        const bool isPlace = rest.size() >= 3 && rest[0] == '{' && rest[2] == '}';
        // Places run from {0} to {9}. With two arguments, "{2}" is copied as it stands, and a
        // character below '0' wraps to a huge index that fails the check below.
        const size_t index = isPlace ? static_cast<size_t>(rest[1] - '0') : arguments.size();
        if (index < arguments.size()) {
            // Resolved without escaping, so that nested arguments are escaped once, here, and not
            // at each level. The pattern's own tags stay active.
            const std::string argument = arguments[index].Resolve();
            result += escapeArguments ? markup::Escape(argument) : argument;
            rest.remove_prefix(3);
        } else {
            result += rest.front();
            rest.remove_prefix(1);
        }
    }
    return result;
}
