#pragma once

#include <cmath>
#include <optional>
#include <span>

#include "net/wire/Value.h"

namespace rooms {

/// Reads, in order, the values that another player sent.
class ValueReader {
public:
    explicit ValueReader(std::span<const Value> values) : rest(values) {}

    /// Reads the next values into `targets`, all or nothing: false when one is missing, of another type or not finite.
    template <class... Ts>
    [[nodiscard]] bool Read(Ts&... targets) {
        [[maybe_unused]] std::size_t next = 0;
        if (rest.size() < sizeof...(Ts) || !(Fits<Ts>(rest[next++]) && ...)) return false;
        next = 0;
        ((targets = *rest[next++].template As<Ts>()), ...);
        rest = rest.subspan(sizeof...(Ts));
        return true;
    }

    /// Reads the next values as numbers, whichever numeric type each came as: all or nothing, false when one is
    /// missing, not a number or not finite.
    [[nodiscard]] bool ReadNumbers(std::span<double> targets) {
        if (rest.size() < targets.size()) return false;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const std::optional<double> number = AsNumber(rest[i]);
            if (!number || !std::isfinite(*number)) return false;
            targets[i] = *number;
        }
        rest = rest.subspan(targets.size());
        return true;
    }

    std::size_t Remaining() const { return rest.size(); }

    /// The next value, unread; null at the end.
    const Value* Peek() const { return rest.empty() ? nullptr : &rest.front(); }

    /// Passes over the next value, whatever it is.
    void Skip() {
        if (!rest.empty()) rest = rest.subspan(1);
    }

private:
    static std::optional<double> AsNumber(const Value& value) {
        return std::visit(
            [](const auto& held) -> std::optional<double> {
                using T = std::decay_t<decltype(held)>;
                if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) return static_cast<double>(held);
                return std::nullopt;
            },
            value.data);
    }

    template <class T>
    static bool Fits(const Value& value) {
        return value.As<T>() && value.IsFinite();
    }

    std::span<const Value> rest;
};

}  // namespace rooms
