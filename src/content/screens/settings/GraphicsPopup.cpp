/*
 * Builds the hidden graphics dialog and the hidden restart dialog, and ties their buttons to one
 * GraphicsSettingsPanel. The level names are stored in a handler beside the summary label, and the
 * same lists then caption the buttons, so both name a level alike. The text colours are read from
 * GarageSettingsManager during the build, so they must be set before it.
 */
#include "content/screens/settings/GraphicsPopup.h"

#include "content/screens/settings/SettingRows.h"
#include "game/shell/settings/GarageSettingsManager.h"
#include "game/shell/settings/GraphicsSettingsPanel.h"
#include "game/shell/settings/SettingsGraphicsLocalizationHandler.h"

namespace {

using Names = std::vector<std::string>;

// Makes one button per English name and returns their backgrounds in level order, so entry 2 of
// the result belongs to level 2. The Arabic list is read at the same indices and must be at least
// as long.
std::vector<Ref<Picture>> AddLevels(Object& row, const Names& english, const Names& arabic,
                                    GraphicsSettingsPanel& panel, void (GraphicsSettingsPanel::*select)(int)) {
    const int count = static_cast<int>(english.size());
    auto& strip = AddChoiceStrip(row, count);
    std::vector<Ref<Picture>> highlights;
    for (int level = 0; level < count; ++level) {
        auto& choice = AddChoice(strip, Caption::Bilingual(english[level], arabic[level]));
        // The level is captured by value, because the loop has moved on by the time of a click.
        // `select` decides which setting the level goes to.
        choice.OnClick(panel, [&panel, select, level] { (panel.*select)(level); });
        highlights.push_back(choice.background);
    }
    return highlights;
}

// The dialog hangs below `popups` beside the graphics popup, not inside it, so hiding that popup
// does not take this one away.
void AddRestartPopup(Object& popups, GraphicsSettingsPanel& panel) {
    auto& dialog = ui::Dialog(popups, Tr("settings.restart_title")).Named("Restart Popup").Hidden();
    ui::CloseButton(dialog).OnClick(panel, &GraphicsSettingsPanel::Cancel);
    ui::Paragraph(dialog, Tr("settings.restart_note")).Centered();
    auto& answers = ui::Row(dialog);
    ui::Button(answers, Tr("settings.restart_later")).Grow().OnClick(panel, &GraphicsSettingsPanel::RestartGame);
    ui::PrimaryButton(answers, Tr("settings.restart_now")).Grow().OnClick(panel, &GraphicsSettingsPanel::RestartApp);
    panel.restartPopup = dialog.GetObject();
}

}  // namespace

void BuildGraphicsPopup(Object& popups, GarageSettingsManager& settings, Label& summary) {
    // The handler sits on the label's own object, outside the hidden dialog, so it does not depend
    // on the popup being open.
    auto& names = summary.GetObject().Add<SettingsGraphicsLocalizationHandler>();
    names.graphicsEnglish = {"Low", "Medium", "High", "Ultra"};
    names.graphicsArabic = {"منخفضة", "متوسطة", "عالية", "فائقة"};
    names.texturesEnglish = {"Low", "Medium", "High"};
    names.texturesArabic = {"منخفضة", "متوسطة", "عالية"};
    names.graphicsText = summary;

    auto& dialog = ui::Dialog(popups, Tr("settings.graphics"), 1320).Named("Graphics Popup").Hidden();
    settings.graphicsPopup = dialog.GetObject();
    settings.closeGraphicsBtn = ui::CloseButton(dialog);
    auto& panel = dialog.GetObject().Add<GraphicsSettingsPanel>();
    panel.settingsGraphicsLocalizationHandler = names;
    panel.selectedText = settings.selectedText;
    panel.unselectedText = settings.unselectedText;

    auto& rows = ui::Column(dialog);
    panel.qualitySettings = AddLevels(AddSettingRow(rows, "auto_awesome", Tr("settings.level")), names.graphicsEnglish,
                                      names.graphicsArabic, panel, &GraphicsSettingsPanel::SetQualityLevel);
    panel.textureSettings = AddLevels(AddSettingRow(rows, "texture", Tr("settings.textures")), names.texturesEnglish,
                                      names.texturesArabic, panel, &GraphicsSettingsPanel::SetTexturesQuality);
    auto& shadows = AddChoiceStrip(AddSettingRow(rows, "wb_shade", Tr("settings.shadows")));
    panel.shadowOffBtn = AddChoice(shadows, Tr("common.off")).OnClick(panel, [&panel] { panel.SetShadows(false); });
    panel.shadowOnBtn = AddChoice(shadows, Tr("common.on")).OnClick(panel, [&panel] { panel.SetShadows(true); });

    auto& actions = ui::Row(dialog);
    ui::Button(actions, Tr("settings.optimal")).Grow().OnClick(panel, &GraphicsSettingsPanel::ResetToOptimal);
    // Starts disabled, and the panel keeps the reference it needs to enable it.
    panel.applyButton = ui::PrimaryButton(actions, Tr("common.apply")).Grow().Disabled();
    panel.applyButton->OnClick(panel, &GraphicsSettingsPanel::ApplyQualitySettings);
    AddRestartPopup(popups, panel);
}
