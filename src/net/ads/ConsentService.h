#pragma once

#include <functional>
#include <string>

namespace ads {

/// What the game needs of a service that asks for, and remembers, the player's consent to advertising.
class ConsentService {
public:
    enum class Status { Unknown, NotRequired, Required, Obtained };

    /// Called in a later frame; `error` is empty after a success.
    using Done = std::function<void(const std::string& error)>;

    struct Request {
        bool underAgeOfConsent = false;
        bool assumeRegulatedRegion = false;  ///< for trying out the form wherever the device is
    };

    virtual ~ConsentService() = default;

    /// Finds out whether this player must be asked.
    virtual void Refresh(Request request, Done done) = 0;
    virtual Status CurrentStatus() const = 0;
    virtual bool HasForm() const = 0;
    virtual bool AllowsAdRequests() const = 0;

    virtual void LoadForm(Done done) = 0;

    /// Done once the player has answered.
    virtual void ShowForm(Done done) = 0;
    virtual void ShowFormIfRequired(Done done) = 0;
    virtual void Forget() = 0;
};

}  // namespace ads
