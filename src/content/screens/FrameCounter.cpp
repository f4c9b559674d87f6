/*
 * Builds a row of two hidden texts, the number and its heading, and hands both to the FpsShower on
 * the row.
 */
#include "content/screens/FrameCounter.h"

#include "engine/ui/Ui.h"
#include "game/shell/helpers/FpsShower.h"

Box& BuildFrameCounter(Object& canvas) {
    auto& row = ui::Row(canvas, 8).Named("Frame Counter").At(Anchor::Bottom, {0, 6}).LeftToRight();
    auto& counter = row.GetObject().Add<FpsShower>();
    counter.fpsText = ui::Note(row).Bold().Tint(theme::kGood).Shadow().Hidden();
    counter.fpsHeading = ui::Note(row, "FPS").Shadow().Hidden();
    return row;
}
