#pragma once

#include "engine/scene/Component.h"
#include "engine/text/Font.h"

class Label;

enum class AlertEnum { None, InternetConnection };

struct Alerts {
    AlertEnum alertType = AlertEnum::None;
    std::string englishAlert;
    std::string arabicAlert;
};

/// A scene's popup for a fixed set of alerts.
class GenericPopup : public Component {
public:
    std::vector<Alerts> alerts;
    Ref<Object> popup;
    Ref<Label> bodyText;
    Font arabicFont = Font::Arabic;
    Font englishFont = Font::Latin;

    /// The one created last.
    static GenericPopup* Instance();

    void ShowPopup(AlertEnum alert);
    void ClosePopup();
    void SetAlertText(AlertEnum alert);

private:
    void OnCreate() override;
};
