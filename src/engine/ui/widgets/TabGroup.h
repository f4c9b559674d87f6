#pragma once

#include "engine/ui/widgets/Button.h"

/// A strip of tabs, of which one is chosen and shows its page.
class TabGroup final : public Widget<TabGroup> {
public:
    Event<int> onSelected;

    /// Adds a tab, which shows `page` while it is chosen. The first one starts out chosen.
    Button& Add(Caption text, Object* page = nullptr);

    int Selected() const { return selected; }
    void Select(int index);

private:
    struct Tab {
        Ref<Button> button;
        Ref<Object> page;
    };

    void ShowSelected();

    std::vector<Tab> tabs;
    int selected = 0;
};
