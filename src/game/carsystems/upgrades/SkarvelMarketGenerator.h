#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/playerdata/records/EngineUpgradeSaveData.h"

class JsonNode;
class SkarvelCatalogSO;
struct ItemDef;

enum class PriceMode { FixedFromCatalog = 0, FallbackByLevel = 1 };

/// How many offers a market has, for how long, and at which prices.
struct SkarvelMarketConfigSO {
    int totalOffers = 8;
    int refreshMinutes = 60;  ///< length of a period; 0 regenerates at every check
    bool restrictToEngineLevel = true;
    float level5AppearChance = 0.15f;
    bool includeEngines = true;
    int engineOfferCount = 1;
    bool allowEnginesAboveCurrent = true;
    int maxEngineLevelsAboveCurrent = 2;
    PriceMode priceMode = PriceMode::FixedFromCatalog;
    std::vector<int> fallbackPriceByLevel{0, 120, 250, 750, 1800, 4500};  ///< gold, by level 0 to 5

    static SkarvelMarketConfigSO FromJson(const JsonNode& table);
};

/// The subtractive generator of Knuth, seeded and drawn as the offers of every earlier market were.
class MarketRandom {
public:
    explicit MarketRandom(int32_t seed);
    /// 0 <= result < 2147483647.
    int32_t Next();
    /// In [0, 1).
    double NextFraction();

private:
    int32_t state[56] = {};
    int inext = 0;
    int inextp = 21;
};

namespace SkarvelMarketGenerator {

/// The 32-bit text hash that seeds a device's market. The empty text gives 371857150.
int32_t HashText(std::string_view text);

/// The market period of a moment: 0 for a period of no length.
int64_t Period(int64_t utcTicks, int refreshMinutes);

std::vector<MarketOffer> Generate(const SkarvelMarketConfigSO& cfg, const SkarvelCatalogSO& catalog, DateTime utcNow,
                                  int32_t seed, int playerEngineLevel);
int ResolvePrice(const SkarvelMarketConfigSO& cfg, const ItemDef& item);

}  // namespace SkarvelMarketGenerator
