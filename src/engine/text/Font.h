#pragma once

#include <cstdint>

/// The family that a label asks first. Each falls back on the other, so both show any text.
enum class Font : uint8_t { Latin, Arabic };

/// Which cut of a family: the one for running text or the one for headings and big numbers.
enum class Typeface : uint8_t { Body, Title };

/// One font file.
enum class FaceId : uint8_t {
    Latin,
    LatinBold,
    LatinTitle,
    Arabic,
    ArabicBold,
    ArabicTitle,
    Extended,
    Symbols,
    Math,
    Icons,
    Count
};
