#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// Copies of one part at one level. Levels run from 0, which is stock, to 5.
struct OwnedUpgradeItem {
    std::string defId;
    int level = 0;
    int count = 0;  ///< 0 or less: not owned

    static void Fields(auto& self, auto&& field) {
        field("defId", self.defId);
        field("level", self.level);
        field("count", self.count);
    }
};

struct EquippedSlotData {
    std::string slotId;  ///< compared without regard to case
    std::string defId;
    int level = 0;

    static void Fields(auto& self, auto&& field) {
        field("slotId", self.slotId);
        field("defId", self.defId);
        field("level", self.level);
    }
};

struct CarEngineBuild {
    std::string engineDefId;  ///< empty: no engine chosen
    int engineLevel = 0;
    std::vector<EquippedSlotData> equipped;  ///< one entry a slot; never the engine

    static void Fields(auto& self, auto&& field) {
        field("engineDefId", self.engineDefId);
        field("engineLevel", self.engineLevel);
        field("equipped", self.equipped);
    }
};

struct MarketOffer {
    static constexpr bool kNeverNull = true;

    std::string offerId;
    std::string defId;
    std::string slotId;
    int level = 0;
    int priceGold = 0;
    int64_t expiresAtUtcTicks = 0;

    static void Fields(auto& self, auto&& field) {
        field("offerId", self.offerId);
        field("defId", self.defId);
        field("slotId", self.slotId);
        field("level", self.level);
        field("priceGold", self.priceGold);
        field("expiresAtUtcTicks", self.expiresAtUtcTicks);
    }
};

struct EngineUpgradeSaveData {
    std::vector<OwnedUpgradeItem> owned;   ///< the inventory, shared by all cars
    std::map<int, CarEngineBuild> builds;  ///< by car index
    std::vector<MarketOffer> marketOffers;
    int64_t marketExpiresUtcTicks = 0;  ///< 0: no market yet

    static void Fields(auto& self, auto&& field) {
        field("owned", self.owned);
        field("builds", self.builds);
        field("marketOffers", self.marketOffers);
        field("marketExpiresUtcTicks", self.marketExpiresUtcTicks);
    }
};
