#pragma once

class Object;

/// The language choice and the account's buttons, for the garage's settings. The scene needs a `ConfirmPopup`.
void BuildAccountSection(Object& parent);
