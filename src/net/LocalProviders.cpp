/*
 * Builds two separate ad networks, a consent service and a push service as shared objects, so that
 * faults set on one ad network leave the other untouched.
 */
#include "net/LocalProviders.h"

#include "engine/core/RunLocal.h"
#include "net/ads/LocalConsent.h"
#include "net/ads/LocalNetwork.h"
#include "net/push/LocalService.h"

namespace {

RunLocal<LocalProviders> providers;

}  // namespace

LocalProviders::LocalProviders()
    : mediatedAds(std::make_shared<ads::LocalNetwork>()),
      secondAds(std::make_shared<ads::LocalNetwork>()),
      consent(std::make_shared<ads::LocalConsent>()),
      push(std::make_shared<push::LocalService>()) {}

LocalProviders& LocalProviders::Get() {
    return *providers;
}
