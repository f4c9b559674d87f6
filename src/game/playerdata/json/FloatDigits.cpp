#include "game/playerdata/json/FloatDigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace FloatDigits {
namespace {

using Wide = unsigned __int128;

constexpr int kLargestPower = 38;
/// Products stay below this, so that twice a remainder still fits.
constexpr int kBits = 126;

constexpr std::array<Wide, kLargestPower + 1> kPowersOfTen = [] {
    std::array<Wide, kLargestPower + 1> powers{};
    powers[0] = 1;
    for (int i = 1; i <= kLargestPower; ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

int BitLength(Wide x) {
    const auto high = static_cast<uint64_t>(x >> 64);
    return high ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<uint64_t>(x));
}

/// False when the product would not stay below 2^kBits.
bool MultiplyByPowerOfTen(Wide& x, int power) {
    if (power > kLargestPower || BitLength(x) + BitLength(kPowersOfTen[power]) > kBits) return false;
    x *= kPowersOfTen[power];
    return true;
}

bool ShiftLeft(Wide& x, int bits) {
    if (BitLength(x) + bits > kBits) return false;
    x <<= bits;
    return true;
}

/// `digits` has exactly `precision` digits, and the first of them stands for 10^exponent.
struct Decimal {
    uint64_t digits;
    int exponent;
};

/// The positive, finite `value` rounded to `precision` significant digits, half to even, as printf rounds its exact
/// binary value. Nothing where the arithmetic would not fit.
std::optional<Decimal> Round(float value, int precision) {
    // value = mantissa * 2^shift exactly, and lies in [2^(binaryExponent - 1), 2^binaryExponent).
    const auto bits = std::bit_cast<uint32_t>(value);
    const int biasedExponent = static_cast<int>(bits >> 23);
    const uint64_t mantissa = (bits & 0x7fffff) | (biasedExponent > 0 ? 0x800000 : 0);
    const int shift = std::max(biasedExponent, 1) - 150;
    const int binaryExponent = shift + BitLength(mantissa);
    // floor(log10(value)) is this or one more.
    int exponent = ((binaryExponent - 1) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int scale = exponent - (precision - 1);
        Wide numerator = mantissa;
        Wide denominator = 1;
        const bool fits =
            (scale < 0 ? MultiplyByPowerOfTen(numerator, -scale) : MultiplyByPowerOfTen(denominator, scale)) &&
            (shift < 0 ? ShiftLeft(denominator, -shift) : ShiftLeft(numerator, shift));
        if (!fits) return {};
        // Without a power of ten in it, the denominator is a power of two, and the division a shift.
        const bool powerOfTwo = scale <= 0;
        const int twos = std::max(-shift, 0);
        Wide quotient = powerOfTwo ? numerator >> twos : numerator / denominator;
        const Wide remainder = powerOfTwo ? numerator & (denominator - 1) : numerator % denominator;
        if (quotient >= kPowersOfTen[precision]) {
            ++exponent;
            continue;
        }
        if (quotient < kPowersOfTen[precision - 1]) {
            --exponent;
            continue;
        }
        const Wide twiceRemainder = remainder * 2;
        if (twiceRemainder > denominator || (twiceRemainder == denominator && (quotient & 1) != 0)) ++quotient;
        if (quotient == kPowersOfTen[precision]) {
            quotient = kPowersOfTen[precision - 1];
            ++exponent;
        }
        return Decimal{static_cast<uint64_t>(quotient), exponent};
    }
    return {};
}

/// As printf's %.*g: fixed for exponents from -4 to below the precision, else scientific with at least two exponent
/// digits; trailing zeros go, and so does a point with nothing after it.
char* WriteGeneral(char* out, bool negative, Decimal decimal, int precision) {
    char digits[24];
    std::to_chars(digits, std::end(digits), decimal.digits);
    int count = precision;
    while (count > 1 && digits[count - 1] == '0') --count;
    const auto append = [&out](const char* from, int size) {
        for (int i = 0; i < size; ++i) *out++ = from[i];
    };
    const auto zeros = [&out](int size) {
        for (int i = 0; i < size; ++i) *out++ = '0';
    };

    if (negative) *out++ = '-';
    const int exponent = decimal.exponent;
    if (exponent >= -4 && exponent < precision) {
        if (exponent < 0) {
            append("0.", 2);
            zeros(-exponent - 1);
            append(digits, count);
        } else if (count <= exponent + 1) {
            append(digits, count);
            zeros(exponent + 1 - count);
        } else {
            append(digits, exponent + 1);
            *out++ = '.';
            append(digits + exponent + 1, count - exponent - 1);
        }
        return out;
    }
    *out++ = digits[0];
    if (count > 1) {
        *out++ = '.';
        append(digits + 1, count - 1);
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) *out++ = '0';
    return std::to_chars(out, out + 4, magnitude).ptr;
}

}  // namespace

char* ToGeneral(char* first, char* last, float value, int precision) {
    if (std::isfinite(value) && value != 0) {
        if (const std::optional<Decimal> decimal = Round(std::abs(value), precision)) {
            return WriteGeneral(first, std::signbit(value), *decimal, precision);
        }
    }
    return std::to_chars(first, last, value, std::chars_format::general, precision).ptr;
}

}  // namespace FloatDigits
