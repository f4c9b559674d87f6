#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

class EngineUpgradeManager;
class Label;
struct CarEngineBuild;

/// What the three upgrade panels share: they rebuild when shown and whenever the manager reports a change. Their
/// texts are the game's fixed English ones in both languages.
class UpgradePanelBase : public Component {
public:
    virtual void Refresh() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// "None" for an empty slot or a part the catalogue no longer knows, else "{name} (Lvl {level})".
    static std::string GetEquipped(EngineUpgradeManager& manager, const CarEngineBuild& build, const std::string& slot);
    /// The shown name of the build's engine; "None" when the catalogue does not know it.
    static std::string CurrentEngineName(EngineUpgradeManager& manager, const CarEngineBuild& build);
    /// The stats' names joined with ", ", or "—".
    static std::string StatsText(EngineUpgradeManager& manager, const std::string& defId);
};

/// The engine level and the part in each slot.
class UpgradeMainPanelUI : public UpgradePanelBase {
public:
    Ref<Label> engineName, longBlockName, engineBlockName, engineHeadName, airSystemName, FuelSystemName, coolingName,
        turbochargerName, ecuName, gearboxName, clutchName, frontLsdName;
    std::string slotId = "engine";

    void Refresh() override;
};

/// The market's offers, with buy buttons.
class UpgradeMarketPanelUI : public UpgradePanelBase {
public:
    Ref<Object> content;
    Template cardPrefab;  ///< builds an `UpgradeItemCardUI`

    void Refresh() override;

protected:
    void OnEnable() override;
};

/// The owned parts of one slot, with equip buttons.
class UpgradeInventoryPanelUI : public UpgradePanelBase {
public:
    Ref<Label> header;
    Ref<Object> content;
    Ref<Object> emptyNote;  ///< shown while the slot lists no part
    Template cardPrefab;
    std::string slotId = "turbocharger";

    void SetSlot(std::string newSlotId);
    void Refresh() override;
};
