/*
 * Builds the hidden canvas that covers a scene change and gives its parts to a DefaultSceneLoading
 * on it, while the manager gets the canvas itself as its panel.
 */
#include "content/screens/boot/LoadingOverlay.h"

#include "content/screens/boot/SunsetRoad.h"
#include "engine/ui/Ui.h"
#include "game/common/loading/SceneLoadingManager.h"
#include "game/shell/loading/DefaultSceneLoading.h"

void BuildLoadingOverlay(SceneLoadingManager& manager) {
    auto& canvas = ui::ScreenCanvas("Loading Overlay", ui::kLoadingOrder, &manager.GetObject()).Hidden();
    manager.LoadingPanel = canvas.GetObject();

    auto& overlay = canvas.GetObject().Add<DefaultSceneLoading>();
    overlay.EnglishLoading = SunsetRoad(false);
    overlay.ArabicLoading = SunsetRoad(true);
    // Added before the footer so that the texts lie over it. It has no sprite yet: the component
    // holds the two variants, mirrored for Arabic.
    overlay.LoadingBG = {ui::Picture(canvas).Fitted(Fit::Cover).Stretch().BlocksPointer()};

    auto& footer = ui::Column(canvas).Width(760).At(Anchor::BottomLeft, {2 * theme::kMargin, 2 * theme::kMargin});
    ui::Title(footer, Tr("loading.title")).Shadow();
    overlay.loadingFillImage = ui::ProgressBar(footer, theme::kAccent, 12);
    ui::Paragraph(footer, Tr("loading.tip")).Shadow();
}
