#pragma once

#include "engine/scene/Component.h"

namespace SKV::Ads {

/// Passes on to a screen how the start of the mediated network ended. One that ended earlier is not replayed.
class AdEvents : public Component {
public:
    Event<> OnAdsInitialized;
    Event<const std::string&> OnAdsInitializationFailed;

private:
    void OnEnable() override;
    void OnDisable() override;

    Routine Subscribe();

    Job subscription;
};

}  // namespace SKV::Ads
