/*
 * Checks two small scene helpers through their visible effect: link openers by the addresses they
 * pass to the platform when a label is tapped, and signal lights by the values they set on their
 * material.
 */
#include "engine/platform/Desktop.h"
#include "engine/ui/Ui.h"
#include "game/shell/helpers/LinkOpeners.h"
#include "game/shell/helpers/RoadLights.h"
#include "support/EngineTest.h"

namespace {

using Helpers = EngineTest;

TEST_F(Helpers, OnlyTheGeneralLinkOpenerFollowsAnAddressInTheText) {
    std::vector<std::string> opened;
    platform::RedirectUrls([&](const std::string& url) { opened.push_back(url); });
    Box& column = ui::Column(ui::ScreenCanvas("Canvas")).AlignItems(Align::Center);
    Label& general = ui::Label(column).Named("general");
    Label& strict = ui::Label(column).Named("strict").Rich();
    general.GetObject().Add<TMPLinkOpener>().eulaUrl = "https://example.com/general";
    strict.GetObject().Add<TMPHyperlinkOpener>().eulaUrl = "https://example.com/strict";

    // "eula" opens the address set on each opener, an address used as the id opens only through
    // the general one, and "other" opens nothing: three openings from six taps.
    for (const char* id : {"eula", "https://example.com/own", "other"}) {
        for (Label* label : {&general, &strict}) label->SetText(fmt::format("<link={}>a link</link>", id));
        Tap("general").Tap("strict");
    }
    EXPECT_THAT(opened, testing::ElementsAre("https://example.com/general", "https://example.com/strict",
                                             "https://example.com/own"));
}

TEST_F(Helpers, ASignalWithRedAndGreenSetShowsGreen) {
    Object& signal = scene::NewObject("Signal");
    auto& lights = signal.Add<RoadLights>();
    lights.material = signal.Add<MeshRenderer>();
    lights.red = lights.green = true;
    // The fields were set after the component was added, so the object is switched off and on to
    // make it apply them.
    signal.SetActive(false);
    signal.SetActive(true);
    // 1 is a lit lamp and 0.1 a dimmed one; green wins when both are set.
    EXPECT_EQ(lights.material->values.FindFloat(lights.greenName), 1.f);
    EXPECT_EQ(lights.material->values.FindFloat(lights.redName), 0.1f);
}

}  // namespace
