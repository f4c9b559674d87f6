/*
 * Turns a caption into text for the selected language at the moment of the call. Plain strings and
 * pairs are returned directly, while keys are looked up and their places filled with arguments,
 * which are captions themselves and resolve in turn.
 */
#include "engine/text/Caption.h"

#include "engine/core/Log.h"
#include "engine/text/Language.h"
#include "engine/text/Markup.h"
#include "engine/text/StringTables.h"

Caption Caption::FromKey(std::string key, std::vector<Caption> arguments) {
    Caption caption(std::move(key));
    caption.kind = Kind::Key;
    caption.arguments = std::move(arguments);
    return caption;
}

Caption Caption::Bilingual(std::string english, std::string arabic) {
    Caption caption(std::move(english));
    caption.kind = Kind::Bilingual;
    caption.arabic = std::move(arabic);
    return caption;
}

std::string Caption::Resolve() const {
    return Resolve(false);
}

std::string Caption::ResolveMarkup() const {
    return Resolve(true);
}

std::string Caption::Resolve(bool escapeArguments) const {
    if (kind == Kind::Plain) return source;
    if (kind == Kind::Bilingual) return language::Selected() == language::kArabic ? arabic : source;

    const std::string* pattern = strings::Find(source);
    if (!pattern) {
        Log::Error("[Strings] No table in data/strings/{} has the key \"{}\"", language::Selected(), source);
        return source;
    }
    std::string result;
    for (std::string_view rest = *pattern; !rest.empty();) {
        // A place has exactly one digit, so "{12}" is copied as text. With arguments 3 and 5,
        // "{0}/{1}" gives "3/5", while "{2}" has no argument and stays as written.
        const bool isPlace = rest.size() >= 3 && rest[0] == '{' && rest[2] == '}';
        const size_t index = isPlace ? static_cast<size_t>(rest[1] - '0') : arguments.size();
        if (index < arguments.size()) {
            // Resolved without escaping, then escaped once as a whole, so nested arguments are not
            // escaped twice.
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
