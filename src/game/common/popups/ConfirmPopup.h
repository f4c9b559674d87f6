#pragma once

#include "engine/scene/Component.h"
#include "engine/text/Caption.h"

class Button;
class Label;

/// A question with two answers. It hides `root` when it is created, so keep it on an active object above `root`.
class ConfirmPopup : public Component {
public:
    using Callback = std::function<void()>;

    Ref<Object> root;  ///< by default its own object
    Ref<Label> titleLabel;
    Ref<Label> bodyLabel;
    Ref<Button> confirmButton;
    Ref<Button> cancelButton;

    /// A blank title is left out. Callbacks of an earlier show are dropped, uncalled.
    void Show(Caption title, Caption body, Callback confirm, Callback cancel, Caption confirmText, Caption cancelText);

    /// The same, but the labels get their own captions back afterwards.
    void ShowRuntimeLocalized(Caption title, Caption body, Callback confirm, Callback cancel, Caption confirmText,
                              Caption cancelText);
    void ShowInternal(Caption title, Caption body, Callback confirm, Callback cancel, Caption confirmText,
                      Caption cancelText, bool suspendLocalizers);
    void Hide();

private:
    void OnCreate() override;

    void Answer(Callback callback);
    void RestoreSuspendedLocalizers();

    Callback onConfirm;
    Callback onCancel;
    std::vector<std::pair<Ref<Label>, Caption>> suspendedLocalizers;
};
