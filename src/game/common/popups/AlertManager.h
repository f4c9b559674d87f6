#pragma once

#include "engine/core/RunLocal.h"
#include "engine/scene/Component.h"
#include "engine/text/Caption.h"

class Label;

/// The alert and the wait popup that lie over every scene. There is one for the whole run.
class AlertManager : public Component {
public:
    static inline Ref<AlertManager> instance;

    Ref<Object> popup;  ///< closed by its own button
    Ref<Label> text;
    Ref<Object> waitingPopup;
    Ref<Label> waitPopuptext;

    static AlertManager* Instance() { return instance; }

    void Alert(Caption message);

    /// Shows the alert now, or, before the first scene has its popups, as soon as it has them.
    static void AlertWhenReady(Caption message);
    void AlertWaitPopup(Caption message);
    void HideWaitPopup();

private:
    void OnCreate() override;
    void OnStart() override;

    static inline RunLocal<std::vector<Caption>> pending;
};
