/*
 * Builds the chase labels and a flash overlay, then turns scoring results into text and colour.
 * Init has to run first to create them; until then the null checks skip the missing elements.
 * UpdateScoring compares the incoming values with the last ones shown, and the out-of-range
 * starting values make the first call write distance, multiplier and score. Two routines outlast
 * the calls that start them: one hides the warning after a delay, the other dims the flash begun
 * by ShowCollisionWarning.
 */
#include "game/modes/tandem/TandemHUD.h"

#include "engine/core/Format.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "game/modes/tandem/TandemStyle.h"

namespace TandemMode {

namespace {

constexpr float kFlashAlpha = 0.5f;
constexpr float kFlashSeconds = 0.4f;
constexpr float kWarningLinger = 0.5f;  ///< s

// The distance and the multiplier sit left of the points totals at the top, and the score right of them, clear of
// the pause and settings buttons in the corner.
constexpr float kBesideTotals = 330.f;

struct LabelPlace {
    Vec2 anchor;
    Vec2 position;
    Vec2 size;
    float font;
    Align align;
    bool bold;
};

// The pivot is the middle of the box's top edge, so `position.y` places the top and the box hangs
// below it. The distance label starts at -60 and is 50 high, which ends it at -110, where the
// multiplier begins.
Label& AddLabel(Object& canvas, std::string text, const LabelPlace& place) {
    auto& label = style::HudText(canvas, std::move(text), "HudTxt", place.font, place.align, place.size)
                      .At(place.anchor)
                      .Pivot({0.5f, 1.f});
    if (place.bold) label.Bold();
    label.GetRect().anchoredPosition = place.position;
    return label;
}

/// 3 for the perfect zone, 2 for the good one, 1 otherwise.
int ZoneClass(float multiplier) {
    if (multiplier >= TandemScoringSystem::PERFECT_MULTIPLIER) return 3;
    if (multiplier >= TandemScoringSystem::GOOD_MULTIPLIER) return 2;
    return 1;
}

// Class 1 takes the caller's colour: the distance passes the out-of-zone colour, the multiplier
// white.
Color ZoneColor(int zone, Color otherwise) {
    if (zone == 3) return style::kPerfectZone;
    if (zone == 2) return style::kGoodZone;
    return otherwise;
}

}  // namespace

void TandemHUD::Init(Object& canvasParent) {
    _distanceText =
        AddLabel(canvasParent, "", {Anchor::Top, {-kBesideTotals, -60.f}, {200.f, 50.f}, 42.f, Align::Center, true});
    _multiplierText =
        AddLabel(canvasParent, "x1", {Anchor::Top, {-kBesideTotals, -110.f}, {200.f, 70.f}, 64.f, Align::Center, true});
    _scoreText =
        AddLabel(canvasParent, "0", {Anchor::Top, {kBesideTotals, -60.f}, {250.f, 50.f}, 36.f, Align::End, false});
    _warningText = AddLabel(canvasParent, "", {Anchor::Center, {0.f, 100.f}, {500.f, 60.f}, 48.f, Align::Center, true});
    _warningText->Tint(style::kWarning);
    // Hidden to match `_lastWarningState`, which starts false; UpdateScoring switches the label
    // only when that state changes.
    _warningText->GetObject().SetActive(false);

    auto& flash =
        ui::Shape(canvasParent, style::kCollisionFlash).Named("CollisionFlash").Stretch().BlocksPointer(false);
    auto& group = flash.GetObject().Add<CanvasGroup>();
    group.alpha = 0.f;
    group.blocksPointer = false;
    group.interactable = false;
    _collisionFlash = group;
}

void TandemHUD::UpdateScoring(const TandemScoringSystem::ScoringResult& result, float totalScore) {
    if (_distanceText) {
        // Compared in the tenths that are displayed: 12.31 and 12.34 both give 123, so the text is
        // left alone. The zone is tracked apart, since it can change while the tenths do not.
        const int tenths = math::RoundToInt(result.distanceToGhost * 10.f);
        if (tenths != _lastDistanceQ) {
            _lastDistanceQ = tenths;
            _distanceText->SetText(Format::Fixed(result.distanceToGhost, 1) + "m");
        }
        const int zone = ZoneClass(result.zoneMultiplier);
        if (zone != _lastDistanceZone) {
            _lastDistanceZone = zone;
            _distanceText->Tint(ZoneColor(zone, style::kOutOfZone));
        }
    }
    if (_multiplierText && result.zoneMultiplier != _lastMultiplier) {
        _lastMultiplier = result.zoneMultiplier;
        if (result.zoneMultiplier > 0.f) {
            _multiplierText->SetText("x" + Format::Fixed(result.zoneMultiplier, 0));
            _multiplierText->Tint(ZoneColor(ZoneClass(result.zoneMultiplier), theme::kWhite));
        } else {
            _multiplierText->SetText("--");
            _multiplierText->Tint(style::kOutOfZone);
        }
    }
    const int shown = math::FloorToInt(totalScore);
    if (_scoreText && shown != _lastScoreShown) {
        _lastScoreShown = shown;
        _scoreText->SetText(Format::Grouped(shown));
    }
    if (!_warningText) return;
    const bool warn = result.isNotBehind || result.isTooFar;
    // Being ahead wins when both flags are set. The text is set before the early return, so it can
    // change from one message to the other while the warning stays up.
    if (warn) _warningText->SetText(result.isNotBehind ? "GET BEHIND!" : "TOO FAR!");
    if (warn == _lastWarningState) return;
    _lastWarningState = warn;
    // Cancels a pending hide, which would otherwise switch off a warning that came back within the
    // 0.5 s linger.
    _warningFadeRoutine.Stop();
    if (warn) {
        _warningText->GetObject().SetActive(true);
    } else {
        _warningFadeRoutine = Start(FadeOutWarning());
    }
}

void TandemHUD::ShowCollisionWarning() {
    _flashRoutine.Stop();
    _flashRoutine = Start(Flash());
    if (_scoreText) _scoreText->SetText("0");
    // Keeps the cache in step with the "0" just written, so the next nonzero total is drawn.
    _lastScoreShown = 0;
}

void TandemHUD::OnDestroy() {
    // A flash cut short would not reach its own last line, and the overlay hangs on a canvas
    // passed in from outside.
    if (_collisionFlash) _collisionFlash->alpha = 0.f;
}

Routine TandemHUD::Flash() {
    for (float t = 0.f; t < kFlashSeconds; t += Time::Delta()) {
        // Falls in a straight line: at 0.1 s the alpha is 0.5 * (1 - 0.25) = 0.375.
        if (_collisionFlash) _collisionFlash->alpha = kFlashAlpha * (1.f - t / kFlashSeconds);
        co_await NextFrame();
    }
    // The loop's last write is still above 0, so the overlay is cleared here.
    if (_collisionFlash) _collisionFlash->alpha = 0.f;
}

Routine TandemHUD::FadeOutWarning() {
    co_await Seconds(kWarningLinger);
    if (_warningText) _warningText->GetObject().SetActive(false);
}

}  // namespace TandemMode
