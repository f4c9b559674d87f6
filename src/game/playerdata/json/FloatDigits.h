#pragma once

/// Writes a float as `std::to_chars(first, last, value, std::chars_format::general, precision)` does, byte for byte,
/// but in a fraction of its time: the digits come from exact integer arithmetic wherever that fits in 128 bits, and
/// from the library elsewhere. `last - first` must be at least 32, and `precision` at most 17. Returns the end.
namespace FloatDigits {

char* ToGeneral(char* first, char* last, float value, int precision);

}  // namespace FloatDigits
