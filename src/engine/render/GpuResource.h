#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

/// Something in memory of which the graphics device keeps a copy. The copy is made when it is first drawn, renewed
/// after a change and freed once the original is gone, so the original never needs a graphics context.
class GpuResource {
public:
    const std::shared_ptr<const char>& Identity() const { return identity; }
    /// Rises with every change. No two resources share a version, so the pair of its address and version names one
    /// content even after another resource took the place of a freed one.
    uint32_t Version() const { return version; }

protected:
    GpuResource() = default;
    GpuResource(const GpuResource&) {}
    GpuResource& operator=(const GpuResource&) {
        MarkNewVersion();
        return *this;
    }
    ~GpuResource() = default;

    void MarkNewVersion() { version = NextVersion(); }

private:
    static uint32_t NextVersion() {
        static std::atomic<uint32_t> last{0};
        return ++last;
    }

    uint32_t version = NextVersion();
    std::shared_ptr<const char> identity = std::make_shared<const char>();
};
