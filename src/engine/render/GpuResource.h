#pragma once

#include <cstdint>
#include <memory>

/// Something in memory of which the graphics device keeps a copy. The copy is made when it is first drawn, renewed
/// after a change and freed once the original is gone, so the original never needs a graphics context.
class GpuResource {
public:
    const std::shared_ptr<const char>& Identity() const { return identity; }
    /// Rises with every change.
    uint32_t Version() const { return version; }

protected:
    GpuResource() = default;
    GpuResource(const GpuResource&) {}
    GpuResource& operator=(const GpuResource&) {
        ++version;
        return *this;
    }
    ~GpuResource() = default;

    uint32_t version = 1;

private:
    std::shared_ptr<const char> identity = std::make_shared<const char>();
};
