#pragma once

#include <functional>

namespace SKV::Ads {

/// Told whether the player earned the reward.
using RewardCallback = std::function<void(bool earned)>;

/// A provider of rewarded ads.
class IAdService {
public:
    virtual ~IAdService() = default;

    virtual bool IsRewardedAvailable() = 0;

    /// Answers exactly once, perhaps inside this call and perhaps after the asking screen is gone.
    virtual void ShowRewarded(RewardCallback onFinished) = 0;
};

/// Calls a callback that may be empty.
template <class... Args>
void Answer(const std::function<void(Args...)>& callback, Args... arguments) {
    if (callback) callback(arguments...);
}

}  // namespace SKV::Ads
