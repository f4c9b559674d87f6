#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// Reports changes of the player's currencies, and purchases, to the backend: in batches, from a bounded queue in
/// memory, and without ever holding up or throwing to its caller. Call after the balance has changed, from any thread.
/// Events of a player who is not signed in are never sent.
class EconomyEventReporter {
public:
    static void CurrencyEarned(std::string currency, int64_t amount, std::string source,
                               std::optional<std::string> reference = std::nullopt);

    /// An item id below 0 means no item.
    static void CurrencySpent(std::string currency, int64_t amount, std::string reason,
                              std::optional<std::string> itemType = std::nullopt, int itemId = -1);
    static void ItemPurchased(std::string itemType, int itemId, int64_t price, std::string currency);

    /// Makes the object that sends the queue. The game does this before its first scene.
    static void Bootstrap();
};
