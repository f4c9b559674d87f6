#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The words in Latin letters of a text shown in the Arabic game that are neither a text that stays in English in
/// both languages, nor a name or a unit. The lists are in FixedLatin.cpp.
std::vector<std::string> UnexpectedLatinWords(std::string_view shown);

/// The words of `shown` that look like the names that the game uses inside, such as "engine_stock".
std::vector<std::string> InternalNames(std::string_view shown);
