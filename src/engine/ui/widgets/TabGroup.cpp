/*
 * Keeps tabs and pages in step with `selected`: adding or selecting a tab refreshes all of them.
 */
#include "engine/ui/widgets/TabGroup.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

Button& TabGroup::Add(Caption text, Object* page) {
    const int index = static_cast<int>(tabs.size());
    // The index is captured by value and stays right because tabs are only ever appended.
    Button& button = ui::Tab(*this, std::move(text)).OnClick(*this, [this, index] { Select(index); });
    tabs.push_back({button, page});
    ShowSelected();
    return button;
}

void TabGroup::Select(int index) {
    selected = index;
    ShowSelected();
    onSelected.Raise(index);
}

// An index outside the list leaves no tab chosen.
void TabGroup::ShowSelected() {
    for (int index = 0; const Tab& tab : tabs) {
        const bool chosen = index++ == selected;
        if (tab.button) ui::ShowTabAsChosen(*tab.button, chosen);
        SetActive(tab.page, chosen);
    }
}
