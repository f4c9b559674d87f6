#pragma once

#include <map>
#include <span>

#include "engine/scene/Template.h"
#include "net/rooms/TemplatePool.h"

/// The templates that room members may instantiate. A name that is not registered makes nothing.
class AddressablePrefabPool : public rooms::TemplatePool {
public:
    /// Skips empty templates. A later one replaces an earlier one of the same name.
    void RegisterPrefabs(std::span<const Template> templates);
    bool Contains(std::string_view prefabId) const;
    int Count() const { return static_cast<int>(cachedPrefabs.size()); }

    Object* Instantiate(const std::string& prefabId, const Pose& pose) override;
    void Destroy(Object& object) override;

private:
    std::map<std::string, Template, std::less<>> cachedPrefabs;
};
