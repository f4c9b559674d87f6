/*
 * Sets the drawing rate to `kRate` while at least one holder exists. A shared count lets holders
 * overlap: the first saves the former rate and the last restores it, in whatever order they end.
 */
#include "game/common/loading/SlowDrawing.h"

#include "engine/Application.h"
#include "engine/core/RunLocal.h"

namespace {

struct Holders {
    int count = 0;
    int rateBefore = 0;
};

RunLocal<Holders> holders;

}  // namespace

SlowDrawing::SlowDrawing() {
    if (holders->count++ > 0) return;
    holders->rateBefore = Application::DrawRate();
    Application::SetDrawRate(kRate);
}

SlowDrawing::~SlowDrawing() {
    if (--holders->count == 0) Application::SetDrawRate(holders->rateBefore);
}
