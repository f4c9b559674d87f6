/*
 * Answers content requests from the catalogue alone, through one replaceable instance: a key that
 * the catalogue has counts as delivered, and the update calls find nothing to do.
 */
#include "engine/scene/ContentDelivery.h"

#include "engine/core/RunLocal.h"
#include "engine/scene/ContentCatalogue.h"

namespace {

RunLocal<std::unique_ptr<ContentDelivery>> installed;

Task<> RequireKey(std::string key) {
    co_await Delay(0);
    if (!ContentCatalogue::Get().Has(key)) throw std::runtime_error("the catalogue has no key \"" + key + "\"");
}

}  // namespace

ContentDelivery& ContentDelivery::Get() {
    // The base class is installed on first use. A later `Install` destroys it, so references from
    // `Get` must not be kept across one.
    if (!*installed) Install(std::make_unique<ContentDelivery>());
    return **installed;
}

void ContentDelivery::Install(std::unique_ptr<ContentDelivery> delivery) {
    *installed = std::move(delivery);
}

Task<> ContentDelivery::Initialize() {
    return Delay(0);
}

Task<std::vector<std::string>> ContentDelivery::CheckForUpdates() {
    co_await Delay(0);
    co_return {};
}

Task<> ContentDelivery::UpdateCatalogues(std::vector<std::string>) {
    return Delay(0);
}

Task<bool> ContentDelivery::HasKey(std::string key) {
    co_await Delay(0);
    co_return ContentCatalogue::Get().Has(key);
}

// An unknown key shows up as a failure of the task.
ContentDelivery::Download ContentDelivery::Fetch(std::string key) {
    return {RequireKey(std::move(key)), [] { return 0.f; }};
}
