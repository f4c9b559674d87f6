/*
 * Plays the part of a consent service with one stored answer and two flags held in memory. Refresh
 * decides whether the player falls under the rules, and the status is worked out afresh from the
 * flags and the stored answer whenever it is asked for. Until a Refresh succeeds the status is
 * Unknown and no ads may be requested.
 */
#include "net/ads/LocalConsent.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace ads {

namespace {

constexpr std::string_view kAnswerKey = "ads.consent";
constexpr std::string_view kAgreed = "agreed";
constexpr std::string_view kRefused = "refused";
constexpr int kFormOrder = 9000;

// Posting with no delay, and not calling directly, keeps the promise that the answer comes in a
// later frame.
void Later(ConsentService::Done done, bool fails = false) {
    MainThread::PostAfter(0, [done, fails] { done(fails ? "The consent service did not answer" : ""); });
}

// It comes up before the player has chosen a language, so it speaks both.
void BuildForm(const ConsentService::Done& done) {
    BuildScope scope;
    Object& root = ui::ScreenCanvas("ConsentForm", kFormOrder);
    root.KeepAcrossScenes();
    auto& dialog = ui::Dialog(root, {}, 1040.f);
    ui::Icon(dialog, "verified_user", 96.f, theme::kAccent);
    ui::Heading(dialog, "Ads and your privacy").Centered();
    ui::Paragraph(dialog,
                  "Some rewards are earned by watching ads. May they be chosen to suit you? Either way you "
                  "can play the whole game.")
        .Centered();
    ui::Divider(dialog);
    ui::Heading(dialog, "الإعلانات وخصوصيتك").Centered();
    ui::Paragraph(
        dialog,
        "بعض المكافآت تُكسب بمشاهدة الإعلانات. هل تسمح باختيار ما يناسبك منها؟ يمكنك لعب اللعبة كاملة في الحالتين.")
        .Centered();

    // The answer is saved before the callback is posted, so the callback already sees the new
    // status. The callback is captured by copy because the form outlives the call that built it.
    const auto answer = [&root, done](bool agrees) {
        LocalConsent::Answer(agrees);
        Later(done);
        root.Destroy();
    };
    auto& buttons = ui::Row(dialog);
    ui::Button(buttons, "No thanks  |  لا، شكرًا").Named("RefuseConsent").Grow().OnClick(root, std::bind(answer, false));
    ui::PrimaryButton(buttons, "Allow  |  أسمح").Named("GiveConsent").Grow().OnClick(root, std::bind(answer, true));
}

}  // namespace

void LocalConsent::Answer(bool agrees) {
    Preferences::SetString(kAnswerKey, agrees ? kAgreed : kRefused);
    Preferences::Save();
}

void LocalConsent::Refresh(Request request, Done done) {
    isRefreshed = !faults.refreshFails;
    // A player under the age of consent counts as unregulated even when the region is assumed, and
    // so is never asked.
    isRegulated = request.assumeRegulatedRegion && !request.underAgeOfConsent;
    Later(std::move(done), faults.refreshFails);
}

ConsentService::Status LocalConsent::CurrentStatus() const {
    if (!isRefreshed) return Status::Unknown;
    if (!isRegulated) return Status::NotRequired;
    // No answer and a refusal both give Required; HasForm tells them apart, as it is false after a
    // refusal.
    return Preferences::GetString(kAnswerKey) == kAgreed ? Status::Obtained : Status::Required;
}

bool LocalConsent::HasForm() const {
    return isRegulated && Preferences::GetString(kAnswerKey) != kRefused;
}

bool LocalConsent::AllowsAdRequests() const {
    return CurrentStatus() == Status::NotRequired || CurrentStatus() == Status::Obtained;
}

void LocalConsent::LoadForm(Done done) {
    Later(std::move(done), faults.loadFails);
}

// On success the callback waits for a button of the form, not for the form to appear.
void LocalConsent::ShowForm(Done done) {
    if (faults.showFails) return Later(std::move(done), true);
    BuildForm(done);
}

void LocalConsent::ShowFormIfRequired(Done done) {
    if (CurrentStatus() != Status::Required) return Later(std::move(done));
    ShowForm(std::move(done));
}

void LocalConsent::Forget() {
    Preferences::Delete(kAnswerKey);
    Preferences::Save();
    // Puts the status back to Unknown, so Refresh must run again before ads are allowed.
    isRefreshed = false;
}

}  // namespace ads
