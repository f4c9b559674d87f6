#pragma once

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

    std::size_t Remaining() const { return rest.size(); }

private:
    template <class T>
    static bool Fits(const Value& value) {
        return value.As<T>() && value.IsFinite();
    }

    std::span<const Value> rest;
};

}  // namespace rooms
