/*
 * Builds the hidden dialog that lists the tandem stages, and the pause panel button that opens it.
 * TandemStageSelectUI sits on `holder` and receives the dialog, the parent for the rows and a
 * template for one row, so the rows themselves are not made here.
 */
#include "content/screens/tandem/StageList.h"

#include "content/sounds/Sounds.h"
#include "engine/ui/Ui.h"
#include "game/audio/ButtonSounds.h"
#include "game/modes/tandem/TandemStageSelectUI.h"
#include "game/shell/session/UIManager.h"

namespace {

constexpr float kRowHeight = 112.f;
constexpr float kStarSize = 44.f;

/// A stage: its name, its best score, three stars and a lock, as the list fills them in.
Template StageRow() {
    return {"Stage", [](Object& root) {
                // The root has a fixed height and a column layout, so the button can grow to fill
                // the row.
                root.Add<RectTransform>().height = kRowHeight;
                root.Add<Box>().flow = Flow::Column;
                auto& button = ui::CardButton(root, "Stage Button").Grow();
                button.GetBox().flow = Flow::Row;
                button.GetBox().Gap(24).Pad({32, 12}).AlignItems(Align::Center);
                // The named objects are the parts that change from stage to stage. Keep the names
                // in step with the code that fills the rows.
                ui::Icon(button, "lock", theme::kIconSize, theme::kMuted).Named("LockIcon");
                ui::Heading(button, " ").Named("NameText").Ellipsis().Grow();
                auto& best = ui::Column(button, 0).Width(220).AlignItems(Align::End);
                ui::Note(best, Tr("tandem.high_score"));
                ui::Label(best, "---").Named("HighScoreText").Bold();
                auto& stars = ui::Row(button, 4).Named("Stars");
                // The stars carry no names of their own, so their order below "Stars" is what
                // tells them apart.
                for (int star = 0; star < 3; ++star) ui::Icon(stars, "star", kStarSize, theme::kAccent);
            }};
}

}  // namespace

TandemMode::TandemStageSelectUI& BuildStageList(Object& holder, UIManager& menu, Box& pausePanel) {
    // One step above the menu's order, so the list covers the menus.
    auto& canvas = ui::ScreenCanvas("Tandem Stages", ui::kMenuOrder + 1, &holder);
    canvas.GetObject().Add<UIButtonSfxGroup>().clickClip = sounds::Click();
    auto& dialog = ui::Dialog(canvas, Tr("tandem.stages_title"), 1100).Named("Stage List").Hidden();
    auto& close = ui::CloseButton(dialog);
    // 112 * 4.5 = 504, gaps included, so longer lists have to scroll.
    auto& rows = ui::List(dialog, theme::kGap).Named("Stages").Height(kRowHeight * 4.5f);

    auto& list = holder.Add<TandemMode::TandemStageSelectUI>();
    list.panel = dialog.GetObject();
    // Rows belong below the scrolling content, not below the list's frame.
    list.stageListParent = rows.content->GetObject();
    list.backButton = close;
    list.menu = menu;
    list.stageButtonPrefab = StageRow();
    ui::Button(pausePanel, Tr("tandem.stages"))
        .WithIcon("format_list_numbered")
        .Hides(pausePanel.GetObject())
        .OnClick(list, &TandemMode::TandemStageSelectUI::Show);
    return list;
}
