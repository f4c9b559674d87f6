#pragma once

class Object;

/// The terms and privacy dialog, over `panel`. It comes up when the panel is first shown, unless both were accepted.
void BuildTermsPanel(Object& panel);
