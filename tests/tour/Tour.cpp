/*
 * Supplies the fixture that the tours share: each test runs once in English and once in Arabic,
 * and each picture also checks the text on screen. Layout faults are checked at three screen
 * shapes, wording only at the usual one.
 */
#include "tour/Tour.h"

#include "engine/render/Screen.h"
#include "tour/FixedLatin.h"

Tour::Tour() {
    game.language = GetParam();
}

void Tour::Shoot(std::string_view name, double settleSeconds) {
    game.RunFor(settleSeconds);
    game.Screenshot(fmt::format("{}.{}", name, GetParam()));
    EXPECT_THAT(game.TextFaults(), testing::IsEmpty()) << "on " << name;
    for (const auto& [path, text] : game.ShownTexts()) {
        EXPECT_THAT(InternalNames(text), testing::IsEmpty()) << "\"" << text << "\" on " << name << " at " << path;
        if (GetParam() != "ar") continue;
        EXPECT_THAT(UnexpectedLatinWords(text), testing::IsEmpty())
            << "\"" << text << "\" on " << name << " at " << path;
    }

    const Vec2 usual = Screen::Size();
    // The height stays and the width follows the aspect: a height of 1000 gives widths of 1600 and
    // 2333.
    for (const float aspect : {16.f / 10.f, 21.f / 9.f}) {
        Screen::SetSize(static_cast<int>(usual.y * aspect), static_cast<int>(usual.y));
        EXPECT_THAT(game.TextFaults(), testing::IsEmpty()) << "on " << name << " at an aspect of " << aspect;
    }
    // Restored for the next picture, with one step so the game can take up the size.
    Screen::SetSize(static_cast<int>(usual.x), static_cast<int>(usual.y));
    game.Step();
}

INSTANTIATE_TEST_SUITE_P(, Tour, testing::Values("en", "ar"), [](const auto& info) { return info.param; });
