#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

/// Numbers and colours by name, which win over a material's own fields. The renderer knows:
/// - "_Color", "_MainColor", "_Base_Paint_Color": `Material::color`
/// - "_EmissiveStrength": `Material::emissiveStrength`
/// - "_ShadowStrength": a factor on the opacity
/// - "_Cutoff": `Material::decalCutoff`
/// - "_FrontDamage", "_RearDamage", "_Other_Damage" (0..1) and "_Damage_Color": scuffed paint and cracked glass
class ShaderValues {
public:
    struct Entry {
        std::string name;
        Color value;  ///< a number is kept in `r`
    };

    void Set(std::string_view name, float number) { Set(name, Color{number, 0.f, 0.f, 0.f}); }
    void Set(std::string_view name, const Color& color);
    void Clear() { entries.clear(); }

    bool Has(std::string_view name) const { return FindColor(name).has_value(); }
    std::optional<float> FindFloat(std::string_view name) const;
    std::optional<Color> FindColor(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries;
};
