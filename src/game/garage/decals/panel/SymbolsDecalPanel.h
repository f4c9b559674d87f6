#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class DecalSlot;

/// A category whose slots follow its list of pictures: the first slot is built with the page, one more for each
/// further picture when it starts.
class SymbolsDecalPanel : public Component {
public:
    std::vector<Sprite> decalsForUI;
    Ref<Object> uiSlot;  ///< carries the first `DecalSlot`
    Ref<Object> decalSlotParent;
    /// Adds a copy of the first slot, showing picture `i`, below the object it is given.
    std::function<DecalSlot&(Object&, int)> slotTemplate;

    const std::vector<Ref<DecalSlot>>& Slots() const { return _decalSlots; }

private:
    void OnStart() override;

    std::vector<Ref<DecalSlot>> _decalSlots;
};
