#pragma once

#include "net/ads/ConsentService.h"

namespace ads {

/// Stands in for a consent service: it shows a form of its own and keeps the answer in the device's preferences.
/// After a refusal consent stays required, but only the privacy options ask again.
class LocalConsent : public ConsentService {
public:
    /// What a test wants to go wrong.
    struct Faults {
        bool refreshFails = false;
        bool loadFails = false;
        bool showFails = false;
    };

    Faults faults;

    /// Records an answer, as the form's buttons do.
    static void Answer(bool agrees);

    void Refresh(Request request, Done done) override;
    Status CurrentStatus() const override;
    bool HasForm() const override;
    bool AllowsAdRequests() const override;
    void LoadForm(Done done) override;
    void ShowForm(Done done) override;
    void ShowFormIfRequired(Done done) override;
    void Forget() override;

private:
    bool isRefreshed = false;
    bool isRegulated = false;
};

}  // namespace ads
