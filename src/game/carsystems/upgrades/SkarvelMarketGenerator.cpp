/*
 * Draws a parts market from the catalog with a seeded random generator, so that equal settings,
 * catalog, time, seed and engine level give equal offers. Generate() builds a pool of engines and
 * then one of parts, thins out the top level, shuffles and turns the front of each pool into
 * priced offers. One MarketRandom serves all these steps, so adding, removing or reordering a draw
 * changes every offer after it.
 */
#include "game/carsystems/upgrades/SkarvelMarketGenerator.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/JsonNode.h"
#include "game/carsystems/upgrades/UpgradeCatalog.h"

namespace {

constexpr int32_t kMax = 2147483647;

/// The generator's arithmetic wraps at 32 bits, as it did where the markets were first drawn.
int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

using Pool = std::vector<const ItemDef*>;

// The pool points into the catalog, which must outlive it, and keeps the catalog's order. That
// order decides which draw each item gets, so reordering the catalog changes the markets.
Pool PoolOf(const SkarvelCatalogSO& catalog, ItemKind kind, int maxLevel, bool restrict) {
    Pool pool;
    for (const auto& item : catalog.Items()) {
        if (!item || item->kind != kind || Text::IsBlank(item->defId)) continue;
        if (!restrict || item->defaultLevel <= maxLevel) pool.push_back(&*item);
    }
    return pool;
}

/// Level-5 items stay only when their draw falls within the chance.
void FilterTopLevel(Pool& pool, MarketRandom& rng, float chance) {
    // Only items of level 5 and up take a draw, because the level test comes first. Swapping the
    // two conditions would use up draws for the others and shift the rest of the market.
    std::erase_if(pool, [&](const ItemDef* item) { return item->defaultLevel >= 5 && rng.NextFraction() > chance; });
}

struct Market {
    const SkarvelMarketConfigSO& cfg;
    DateTime now;
    int64_t expires = 0;
    MarketRandom rng;
    std::vector<MarketOffer> offers;

    // Shuffles by giving each item a random key and sorting by it. The whole pool takes draws even
    // when one offer is wanted, so the draws used depend on the pool's size and not on `count`.
    void AddRandomFromPool(const Pool& pool, int count) {
        if (pool.empty() || count <= 0) return;
        std::vector<std::pair<int32_t, const ItemDef*>> shuffled;
        for (const ItemDef* item : pool) shuffled.emplace_back(rng.Next(), item);
        std::ranges::stable_sort(shuffled, {}, &std::pair<int32_t, const ItemDef*>::first);
        int added = 0;
        for (const auto& [draw, item] : shuffled) {
            if (std::ssize(offers) >= cfg.totalOffers || added >= count) return;
            // An item already on offer is passed over without counting towards `count`.
            if (std::ranges::any_of(offers, [&](const MarketOffer& o) { return o.defId == item->defId; })) continue;
            offers.push_back(
                {.offerId = now.ToString("yyyyMMddHHmm") + "_" + item->slotId + "_" + std::to_string(offers.size()),
                 .defId = item->defId,
                 .slotId = item->slotId,
                 .level = upgradelevels::Clamp(item->defaultLevel),
                 .priceGold = SkarvelMarketGenerator::ResolvePrice(cfg, *item),
                 .expiresAtUtcTicks = expires});
            ++added;
        }
    }
};

}  // namespace

SkarvelMarketConfigSO SkarvelMarketConfigSO::FromJson(const JsonNode& table) {
    SkarvelMarketConfigSO cfg;
    table["totalOffers"].ReadInto(cfg.totalOffers);
    table["refreshMinutes"].ReadInto(cfg.refreshMinutes);
    table["restrictToEngineLevel"].ReadInto(cfg.restrictToEngineLevel);
    table["level5AppearChance"].ReadInto(cfg.level5AppearChance);
    table["includeEngines"].ReadInto(cfg.includeEngines);
    table["engineOfferCount"].ReadInto(cfg.engineOfferCount);
    table["allowEnginesAboveCurrent"].ReadInto(cfg.allowEnginesAboveCurrent);
    table["maxEngineLevelsAboveCurrent"].ReadInto(cfg.maxEngineLevelsAboveCurrent);
    // Read only when present, so that a table without it keeps FixedFromCatalog.
    if (table["priceMode"].Exists()) {
        cfg.priceMode = table["priceMode"].Enum<PriceMode>({"FixedFromCatalog", "FallbackByLevel"});
    }
    table["fallbackPriceByLevel"].ReadInto(cfg.fallbackPriceByLevel);
    return cfg;
}

MarketRandom::MarketRandom(int32_t seed) {
    // INT32_MIN has no positive counterpart in 32 bits, so std::abs would overflow on it. A seed
    // and its negative give the same sequence.
    const int32_t sub = seed == INT32_MIN ? kMax : std::abs(seed);
    int32_t mj = Wrap(int64_t{161803398} - sub);
    state[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on reach each index from 1 to
        // 54 exactly once. Entry 55 is set above and entry 0 stays unused.
        const int ii = (21 * i) % 55;
        state[ii] = mk;
        mk = Wrap(int64_t{mj} - mk);
        if (mk < 0) mk = Wrap(int64_t{mk} + kMax);
        mj = state[ii];
    }
    for (int k = 0; k < 4; ++k) {
        for (int i = 1; i < 56; ++i) {
            // The partner lies 31 places ahead in the ring of 1 to 55: entry 1 uses 32, entry 25
            // uses 1. The passes work in place and later entries read ones already changed, so the
            // loop order is part of the result.
            state[i] = Wrap(int64_t{state[i]} - state[1 + (i + 30) % 55]);
            if (state[i] < 0) state[i] = Wrap(int64_t{state[i]} + kMax);
        }
    }
}

// The two indices go round 1 to 55, 21 places apart, starting at 1 and 22. The result overwrites
// the entry it came from, which is what moves the sequence on.
int32_t MarketRandom::Next() {
    if (++inext >= 56) inext = 1;
    if (++inextp >= 56) inextp = 1;
    int32_t r = Wrap(int64_t{state[inext]} - state[inextp]);
    // Keeps the result below kMax, and with it NextFraction() below 1.
    if (r == kMax) r = kMax - 1;
    if (r < 0) r = Wrap(int64_t{r} + kMax);
    state[inext] = r;
    return r;
}

double MarketRandom::NextFraction() {
    return Next() * (1.0 / kMax);
}

namespace SkarvelMarketGenerator {

// Hashes UTF-16 units, in turn into two sums: for "abc", a and c go into h1 and b into h2. It
// stops at the first zero unit. The sums are unsigned so that their overflow wraps; a change in
// any step would give a device other markets.
int32_t HashText(std::string_view text) {
    uint32_t h1 = 5381;
    uint32_t h2 = 5381;
    const std::u32string points = Text::Decode(text);
    std::u16string units;
    for (char32_t point : points) {
        if (point >= 0x10000) {
            // A code point beyond 16 bits becomes two units: 0x1F600 gives 0xD83D and 0xDE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(point));
        }
    }
    for (size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        h1 = (h1 * 33u) ^ units[i];
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

int64_t Period(int64_t utcTicks, int refreshMinutes) {
    // A period of no length would divide by zero; it counts as period 0, and every check regenerates.
    const int64_t length = static_cast<int64_t>(refreshMinutes) * DateTime::kTicksPerMinute;
    return length == 0 ? 0 : utcTicks / length;
}

std::vector<MarketOffer> Generate(const SkarvelMarketConfigSO& cfg, const SkarvelCatalogSO& catalog, DateTime utcNow,
                                  int32_t seed, int playerEngineLevel) {
    Market market{.cfg = cfg,
                  .now = utcNow,
                  .expires = utcNow.ticks + static_cast<int64_t>(cfg.refreshMinutes) * DateTime::kTicksPerMinute,
                  .rng = MarketRandom(seed),
                  .offers = {}};
    if (cfg.includeEngines && cfg.engineOfferCount > 0) {
        const int above = cfg.allowEnginesAboveCurrent ? cfg.maxEngineLevelsAboveCurrent : 0;
        // With the default headroom of 2, a player at level 2 sees engines up to level 4, and one
        // at level 4 is held to 5. The limit has no effect when restrictToEngineLevel is off.
        const int maxLevel = std::clamp(playerEngineLevel + above, 0, 5);
        Pool engines = PoolOf(catalog, ItemKind::Engine, maxLevel, cfg.restrictToEngineLevel);
        FilterTopLevel(engines, market.rng, cfg.level5AppearChance);
        market.AddRandomFromPool(engines, cfg.engineOfferCount);
    }
    // Parts get no headroom: under the restriction their limit is the player's own engine level.
    Pool parts = PoolOf(catalog, ItemKind::Component, playerEngineLevel, cfg.restrictToEngineLevel);
    FilterTopLevel(parts, market.rng, cfg.level5AppearChance);
    // Parts fill what the engines left: of 8 offers with 1 engine, up to 7. A small pool leaves
    // the market shorter.
    market.AddRandomFromPool(parts, std::max(0, cfg.totalOffers - static_cast<int>(market.offers.size())));
    // Without the move the list would be copied, as it is a member and not a local variable
    // itself.
    return std::move(market.offers);
}

// A catalog price of 0 or less counts as not set and falls back to the list by level. A level past
// the end of the list takes its last price: with {0, 120, 250}, a level 5 item costs 250. An empty
// list or a negative entry gives 0.
int ResolvePrice(const SkarvelMarketConfigSO& cfg, const ItemDef& item) {
    if (cfg.priceMode == PriceMode::FixedFromCatalog && item.priceGold > 0) return item.priceGold;
    const auto& prices = cfg.fallbackPriceByLevel;
    if (prices.empty()) return 0;
    const size_t index = std::min<size_t>(upgradelevels::Clamp(item.defaultLevel), prices.size() - 1);
    return std::max(prices[index], 0);
}

}  // namespace SkarvelMarketGenerator
