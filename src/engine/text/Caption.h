#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

/// Something to show: a plain string, a string-table key (see `Tr`) or an English and Arabic pair. A label that is
/// given a key or a pair follows the language by itself.
class Caption {
public:
    Caption() = default;
    Caption(std::string plain) : source(std::move(plain)) {}
    Caption(std::string_view plain) : source(plain) {}
    Caption(const char* plain) : source(plain) {}

    /// `arguments` take the places "{0}", "{1}"... of the table's text.
    static Caption FromKey(std::string key, std::vector<Caption> arguments = {});
    static Caption Bilingual(std::string english, std::string arabic);

    /// The string in the selected language. A key that no table has is logged and shown as it is.
    std::string Resolve() const;

    /// As `Resolve`, with the arguments escaped so that they are never read as markup.
    std::string ResolveMarkup() const;

    /// The same in every language, to name objects by: the key, or else the English string.
    const std::string& Id() const { return source; }

    bool operator==(const Caption&) const = default;

private:
    enum class Kind { Plain, Key, Bilingual };

    std::string Resolve(bool escapeArguments) const;

    Kind kind = Kind::Plain;
    std::string source;
    std::string arabic;
    std::vector<Caption> arguments;
};

/// The text of a string-table key: `Tr("garage.play")`, `Tr("level.reached", level)`.
template <class... Arguments>
Caption Tr(std::string_view key, const Arguments&... arguments) {
    [[maybe_unused]] const auto toCaption = []<class T>(const T& argument) {
        if constexpr (std::is_convertible_v<const T&, Caption>) {
            return Caption(argument);
        } else {
            return Caption(fmt::to_string(argument));
        }
    };
    return Caption::FromKey(std::string(key), {toCaption(arguments)...});
}
