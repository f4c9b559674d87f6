/*
 * Turns adapter names into readable network names and writes the state of the mediation adapters
 * to the log. It keeps no state of its own.
 */
#include "game/services/ads/Mediation.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace SKV::Ads {

namespace {

/// A fragment of an adapter's name, and its network. The first match counts.
constexpr std::pair<std::string_view, std::string_view> kNetworks[] = {
    {"house", "House Ads"},      {"sandglass", "Sandglass"},   {"dunecast", "Dunecast"}, {"oasisbid", "OasisBid"},
    {"kestrelo", "Kestrelo"},    {"saffronix", "Saffronix"},   {"caravane", "Caravane"}, {"miragen", "Miragen"},
    {"wadimedia", "Wadi Media"}, {"lanternway", "Lanternway"},
};

// The state's number is the index, so the names must stand in the order of the enum.
std::string_view NameOf(ads::Partner::State state) {
    constexpr std::array kNames{"NotReady", "Ready", "Loading"};
    return kNames[static_cast<size_t>(state)];
}

}  // namespace

std::string NetworkDisplayName(std::string_view adapterName) {
    if (adapterName.empty()) return "Unknown";
    for (const auto& [fragment, network] : kNetworks) {
        if (Text::Contains(adapterName, fragment)) return std::string(network);
    }
    // An adapter outside the table is named after the last part of its class name:
    // "com.example.FooAdapter" gives "FooAdapter", then "Foo".
    return Text::Trim(Text::Replace(Text::Split(adapterName, '.').back(), "Adapter", ""));
}

void LogAdapterStatus(const std::map<std::string, ads::Partner>& adapters) {
    using enum ads::Partner::State;
    if (adapters.empty()) return Log::Info("[AdMobManager] No mediation adapters found; the network serves alone.");
    Log::Info("[AdMobManager] === Mediation Adapter Status ===");
    Log::Info("[AdMobManager] Total adapters: {}", adapters.size());
    // States that no adapter has are read as zero below, because operator[] adds a missing entry
    // with the value 0.
    std::map<ads::Partner::State, int> count;
    for (const auto& [name, adapter] : adapters) {
        Log::Info("[AdMobManager] Adapter: {}", name);
        Log::Info("  ├─ State: {}", NameOf(adapter.state));
        Log::Info("  └─ Info: {}", adapter.description.empty() ? "No description" : adapter.description);
        ++count[adapter.state];
    }
    Log::Info("[AdMobManager] === Summary ===");
    Log::Info("[AdMobManager] Ready: {} | Not Ready: {} | Loading: {}", count[Ready], count[NotReady], count[Loading]);
    if (count[Ready] > 0) {
        Log::Info("[AdMobManager] ✓ Mediation is active with {} network(s) ready to serve ads", count[Ready]);
    } else if (count[NotReady] > 0) {
        Log::Warning("[AdMobManager] ⚠ Mediation adapters found but none are ready. Check adapter configuration.");
    } else {
        Log::Info("[AdMobManager] No adapter is ready yet; the network serves alone.");
    }
}

}  // namespace SKV::Ads
