/*
 * Checks the language choice, the two popups and two shared widgets on a scene built by the
 * EngineTest fixture. The chosen code lives in the "lang" preference, which LocalizationManager
 * writes and announces, and which labels, image variants and the generic popup follow. Popups are
 * driven by tapping their visible texts, as a player would, and the widgets by drags and by moving
 * objects through simulated time.
 */
#include "content/screens/popups/Popups.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/text/Language.h"
#include "engine/ui/Ui.h"
#include "game/common/EventHandler.h"
#include "game/common/language/ArabicDotsFix.h"
#include "game/common/language/LanguageVariants.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/common/language/LocalizationManager.h"
#include "game/common/popups/ConfirmPopup.h"
#include "game/common/popups/GenericPopup.h"
#include "game/common/widgets/HorizontalScrollNavigator.h"
#include "game/common/widgets/WorldSpaceUIText.h"
#include "support/EngineTest.h"

using testing::ElementsAre;

namespace {

class Languages : public EngineTest {
protected:
    static LocalizationManager& AddManager() { return scene::NewObject("Language").Add<LocalizationManager>(); }
};

TEST_F(Languages, TheChoiceIsStoredAnnouncedAndRestored) {
    LocalizationManager& manager = AddManager();
    // Nothing was stored before, so adding the manager has itself written the default.
    EXPECT_EQ(Preferences::GetString("lang"), "en");

    std::vector<std::string> heard;
    EventHandler::OnLanguageChange.Add(manager, [&] { heard.push_back("bus"); });
    manager.OnLanguageChanged.Add([&](const std::string& code) { heard.push_back(code); });
    // Four calls raise the event that carries the code only once, with "AR" turned to lower case,
    // but the bus is heard three times. The bus comes before the code, and listeners on either
    // side may depend on that order.
    for (const char* code : {"AR", "", "fr", "ar"}) manager.SelectLanguage(code);
    EXPECT_THAT(heard, ElementsAre("bus", "ar", "bus", "bus"));

    // The restart does away with the first manager, so the code read next can only come from the
    // stored preference.
    Restart();
    EXPECT_EQ(AddManager().CurrentLanguageCode(), "ar");
    EXPECT_EQ(LocalizationManager::GetString("GarageSceneTable", "common.cancel", "?"), "إلغاء");
    // The same key in another table is not found, and the caller's own fallback comes back.
    EXPECT_EQ(LocalizationManager::GetString("SplashSceneTable", "common.cancel", "?"), "?");
}

TEST_F(Languages, LabelsAndVariantsFollowASwitchUnlessMarked) {
    Canvas& canvas = ui::ScreenCanvas("Canvas");
    // The label is hidden when the switch comes and must change its font and text all the same.
    Label& label = ui::Label(canvas, Tr("common.ok")).Hidden();
    // These are the isolated and medial forms of Farsi yeh. They are to become the Arabic yeh in
    // the same forms, U+FEF1 and U+FEF4, with the x between them untouched.
    Label& plate = ui::Label(canvas, "\uFBFCx\uFBFF");
    plate.GetObject().Add<LocaleNoSwitch>();
    plate.GetObject().Add<ArabicDotsFix>();
    canvas.GetObject().Add<RTLTextRefreshOnEnable>();  // Copes without a manager.
    auto& variants = canvas.GetObject().Add<LocalizedImageReplacer>();
    variants.ArabicBg = ui::Stack(canvas).GetObject();
    Step();
    // No manager has been added yet, so nothing has written the preference.
    EXPECT_TRUE(variants.ArabicBg->IsActive()) << "an absent preference counts as Arabic";

    scene::NewObject("Fonts").Add<LocaleFontSwitcher>();
    AddManager().SelectLanguage("ar");
    EXPECT_EQ(label.format.font, Font::Arabic);
    EXPECT_EQ(label.GetText(), "حسناً");
    // LocaleNoSwitch keeps the font from changing but does not keep the letters from being
    // replaced.
    EXPECT_EQ(plate.format.font, Font::Latin);
    EXPECT_EQ(plate.GetText(), "\uFEF1x\uFEF4");

    LocalizationManager::Instance()->SelectLanguage("en");
    EXPECT_FALSE(variants.ArabicBg->IsActive());
}

using Popups = EngineTest;

TEST_F(Popups, AConfirmationCallsOnlyTheLatestCallbackAndMayAskAgainFromIt) {
    ConfirmPopup& popup = BuildConfirmPopup(scene::NewObject("Popups"));
    std::string calls;
    // This runs inside the popup's own Yes handler. A popup that closed itself after the callback
    // would hide the question just asked, so closing has to come first.
    const auto askAgain = [&] {
        popup.Show(" ", "Really?", [&] { calls += "yes "; }, [&] { calls += "no "; }, "", "No");
    };
    // Shown and replaced without an answer, so its callback must never run.
    popup.Show("Old", "Old", [&] { calls += "old "; }, {}, "Yes", "No");
    popup.ShowRuntimeLocalized("Sell", "Sell it?", askAgain, {}, "Yes", "No");

    Tap("Yes");
    // A blank title hides the title, and an empty button text leaves an empty button.
    EXPECT_TRUE(Sees("Really?") && !Sees("Title"));
    EXPECT_EQ(TextOf("Confirm"), "");
    Tap("No");
    // The button has no text to tap, so it is clicked directly. After the answer No, a late click
    // must not call the yes callback.
    popup.confirmButton->Click();
    EXPECT_EQ(calls, "no ");
    EXPECT_FALSE(Sees("Confirm Popup"));
}

TEST_F(Popups, TheGenericPopupSpeaksThePreferredLanguage) {
    GenericPopup& popup = BuildGenericPopup(scene::NewObject("Popups"));
    popup.ShowPopup(AlertEnum::InternetConnection);
    // With no language stored the popup speaks Arabic.
    EXPECT_EQ(TextOf("Message"), popup.alerts[0].arabicAlert);
    // Stored in upper case to show that the comparison ignores case.
    Preferences::SetString("lang", "EN");
    popup.ShowPopup(AlertEnum::InternetConnection);
    EXPECT_EQ(TextOf("Message"), popup.alerts[0].englishAlert);
    popup.ShowPopup(AlertEnum::None);
    EXPECT_EQ(TextOf("Message"), "None");
    EXPECT_FALSE(Tap("OK").Sees("Message"));
}

using SharedWidgets = EngineTest;

TEST_F(SharedWidgets, ASwipeTurnsOnePageAndASlowDragFallsBack) {
    ScrollView& list = ui::HorizontalList(ui::ScreenCanvas("Canvas"), 0).Size(600, 200);
    for (int page = 0; page < 3; ++page) ui::Stack(list).Width(600);
    auto& navigator = list.GetObject().Add<HorizontalScrollNavigator>();
    const auto offsetAfterDrag = [&](float from, float to, int frames) {
        Drag("List", {from, 0.5f}, {to, 0.5f}, frames).RunFor(0.5);
        // Half a second lets the list settle on a page, and rounding removes what is left of the
        // easing. Pages are 600 wide, so the offsets are 0, 600 and 1200.
        return std::round(list.Offset());
    };
    EXPECT_EQ(offsetAfterDrag(0.8f, 0.6f, 5), 600);
    // The same distance over 100 frames is too slow for a swipe, so the list returns to the page
    // it was on.
    EXPECT_EQ(offsetAfterDrag(0.8f, 0.6f, 100), 600);
    language::Select("ar");
    // In Arabic the direction is mirrored: a drag to the right goes on to the next page. The
    // second one finds no further page and stays on the last.
    EXPECT_EQ(offsetAfterDrag(0.6f, 0.8f, 5), 1200);
    EXPECT_EQ(offsetAfterDrag(0.6f, 0.8f, 5), 1200);

    list.Destroy();
    navigator.OnEndDrag({});
}

TEST_F(SharedWidgets, AWorldLabelFollowsFacesAndScalesWithinItsLimits) {
    scene::NewObject("Camera").Add<Camera>();
    Object& car = scene::NewObject("Car");
    Object& label = scene::NewObject("Label");
    label.Add<WorldSpaceUIText>().followTarget = car;
    // At 20 m the scale is 1. The far and near distances try the two limits, where it stops at 4
    // and at 0.4.
    for (const auto& [distance, scale] : {std::pair{200.f, 4.f}, {20.f, 1.f}, {4.f, 0.4f}}) {
        car.SetPosition({0, 0, distance});
        RunFor(1);
        EXPECT_NEAR(label.LocalScale().x, scale, 0.01f);
        EXPECT_NEAR(label.Position().y, 1.5f, 0.01f);
        // The car lies along +z from the camera, so a label that faces the camera looks along -z.
        EXPECT_NEAR(label.Forward().z, -1.f, 0.001f);
    }
}

}  // namespace
