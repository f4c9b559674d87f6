/*
 * Folds the values that shape a picture into one 64-bit hash, so that two pictures can be compared
 * without drawing them. Every Add ends in AddBytes, which mixes its input into the running hash
 * word by word. Each step starts from the last result, so order matters and callers must add their
 * values in a fixed order.
 */
#include "engine/render/gl/Fingerprint.h"

#include <bit>
#include <cstring>
#include <span>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace gl {
namespace {

constexpr uint64_t kSpread = 0x9E3779B97F4A7C15;
constexpr uint64_t kMix = 0xC2B2AE3D27D4EB4F;

uint64_t Mixed(uint64_t hash, uint64_t word) {
    return std::rotl(hash ^ (word * kSpread), 29) * kMix;
}

}  // namespace

Fingerprint& Fingerprint::AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        hash = Mixed(hash, word);
    }
    // Of 11 bytes, the loop takes 8 and the last 3 land here beside zeros. Empty input skips the
    // copy, so a null `data` is then never read.
    uint64_t tail = 0;
    if (at < size) std::memcpy(&tail, bytes + at, size - at);
    // The length goes in too, so that a run of zeros differs from a shorter one.
    hash = Mixed(Mixed(hash, tail), size);
    return *this;
}

Fingerprint& Fingerprint::AddTexture(const Texture* texture, uint32_t targetDraws) {
    Add(texture);
    if (!texture) return *this;
    Add(texture->Version());
    return texture->IsTarget() ? Add(targetDraws) : *this;
}

Fingerprint& Fingerprint::AddCanvas(const DrawList& list, uint32_t targetDraws) {
    AddBytes(list.Vertices().data(), std::span(list.Vertices()).size_bytes());
    AddBytes(list.Indices().data(), std::span(list.Indices()).size_bytes());
    for (const DrawList::Batch& batch : list.Batches()) {
        AddTexture(batch.texture, targetDraws);
        // Field by field, since padding inside a whole batch could put stray bytes into the print.
        Add(batch.clip.rect).Add(batch.clip.cornerRadius).Add(batch.clip.active).Add(batch.hasBoxes);
        Add(batch.firstIndex).Add(batch.indexCount);
    }
    return Add(list.HidesPicture());
}

}  // namespace gl
