#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

class DrawList;
class Texture;

namespace gl {

/// A summary of all that goes into a picture, to tell whether drawing it again would change a pixel. Equal prints
/// mean, all but certainly, equal pictures; a change anywhere gives another print.
class Fingerprint {
public:
    /// Only for types without padding, whose bytes are all their value.
    template <typename T>
        requires std::is_trivially_destructible_v<T>
    Fingerprint& Add(const T& value) {
        AddBytes(&value, sizeof value);
        return *this;
    }
    Fingerprint& AddBytes(const void* data, size_t size);

    /// `targetDraws` counts the drawing into render textures so far: a render texture changes without a new version.
    Fingerprint& AddTexture(const Texture* texture, uint32_t targetDraws);
    Fingerprint& AddCanvas(const DrawList& list, uint32_t targetDraws);

    uint64_t Value() const { return hash; }
    bool operator==(const Fingerprint&) const = default;

private:
    uint64_t hash = 0x243F6A8885A308D3;
};

}  // namespace gl
