#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

class Label;

/// Opens the links "eula" and "privacy" of a rich label in the browser.
class TMPHyperlinkOpener : public Component, public PointerHandler {
public:
    std::string eulaUrl;
    std::string privacyUrl;
    Ref<Label> targetText;  ///< by default the one on its own object

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override;

    /// Empty for a link that opens nothing.
    virtual std::string AddressOf(const std::string& linkId) const;
};

/// Also turns the label's tags on, and opens a link whose id is itself a web address.
class TMPLinkOpener : public TMPHyperlinkOpener {
private:
    void OnCreate() override;
    std::string AddressOf(const std::string& linkId) const override;
};
