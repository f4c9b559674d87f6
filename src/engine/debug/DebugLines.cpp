/*
 * Collects world-space segments and paints them on the debug overlay as the main camera sees them.
 * Line passes segments on only while lines are shown; Paint projects whatever Sweep leaves.
 */
#include "engine/debug/DebugLines.h"

#include <vector>

#include "engine/core/RunLocal.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Render.h"
#include "engine/scene/Time.h"

namespace debug {
namespace {

constexpr float kWidth = 1.5f;

class Lines : public Referable {
public:
    Lines() { render::OnDebugOverlay().Add(*this, &Lines::Paint); }

    void Add(Vec3 from, Vec3 to, const Color& color) {
        // The first line of each new frame sweeps too, so old segments do not pile up while
        // nothing is painted.
        if (std::exchange(sweptFrame, Time::Frame()) != Time::Frame()) Sweep();
        // Two steps of game time carry a line from a fixed step over the frames that run no step.
        // Other lines get 0 and go with their frame.
        segments.push_back(
            {from, to, color, Time::Frame(), Time::InFixedStep() ? Time::Now() + 2 * Time::kFixedDelta : 0.});
    }

private:
    struct Segment {
        Vec3 from;
        Vec3 to;
        Color color;
        int64_t frame;
        double until;
    };

    void Sweep() {
        // A segment goes only when its frame is over and its time is up as well.
        std::erase_if(segments,
                      [](const Segment& line) { return line.frame != Time::Frame() && line.until <= Time::Now(); });
    }

    void Paint(DrawList& list) {
        Sweep();
        const Camera* camera = Camera::Main();
        if (!camera) return;
        list.SetTransform(Vec2());
        for (const Segment& line : segments) {
            const float fromDepth = camera->WorldToScreen(line.from).z;
            const float toDepth = camera->WorldToScreen(line.to).z;
            const float near = camera->nearPlane;
            if (fromDepth < near && toDepth < near) continue;
            // An end nearer than the near plane cannot be projected sensibly, so the line is cut
            // there: depths of -1 and 3 with a near plane at 1 give 0.5, the midpoint. When both
            // ends are in view the cut goes unused.
            const Vec3 cut = math::Lerp(line.from, line.to, math::InverseLerp(fromDepth, toDepth, near));
            list.AddLine(camera->WorldToScreen(fromDepth < near ? cut : line.from),
                         camera->WorldToScreen(toDepth < near ? cut : line.to), kWidth, line.color);
        }
    }

    std::vector<Segment> segments;
    int64_t sweptFrame = 0;
};

RunLocal<Lines> lines;
RunLocal<bool> linesShown;

}  // namespace

void ShowLines(bool shown) {
    linesShown = shown;
}

bool AreLinesShown() {
    return *linesShown;
}

void Line(Vec3 from, Vec3 to, const Color& color) {
    if (*linesShown) lines->Add(from, to, color);
}

}  // namespace debug
