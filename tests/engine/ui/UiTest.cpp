/*
 * Builds widgets on a screen canvas and checks where they are laid out, what text they show and
 * how they answer fingers and keys. Touches and typing go through helpers that find a widget by
 * its text or name, so they pass through the same layout that PlaceOf reads. Selecting Arabic in
 * the middle of a test must mirror and retranslate widgets that already exist.
 */
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/text/Language.h"
#include "engine/text/StringTables.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

namespace {

class Ui : public EngineTest {
protected:
    // The pixel positions expected in the tests rest on this size.
    Ui() { Screen::SetSize(1920, 1080); }

    static Rect PlaceOf(const UiComponent& widget) {
        // Lays out first, so that changes made since the last layout show in the rectangle.
        ui::LayOut();
        return widget.GetRect().ScreenRect();
    }

    /// The characters of each line, in the order that their glyphs stand from left to right.
    static std::vector<std::string> VisualLines(const TextBlock& block, float width) {
        std::vector<std::string> lines;
        for (const TextBlock::Line& line : block.Wrap(width)) {
            std::string& text = lines.emplace_back();
            // The cluster serves as the index of the code point that a glyph came from, which
            // turns glyphs back into characters.
            for (const shaper::Glyph& glyph : line.glyphs) Text::Append(text, block.CodePoints()[glyph.cluster]);
        }
        return lines;
    }

    Canvas& canvas = ui::ScreenCanvas("Canvas");
};

TEST_F(Ui, ARowSharesItsRoomAndIsMirroredInArabicUnlessKeptLeftToRight) {
    Box& row = ui::Row(canvas, 20).At(Anchor::TopLeft, {100, 80}).Size(1000, 100).Pad({10, 0});
    Box& fixed = ui::Stack(row).Size(340, 40);
    Box& small = ui::Stack(row).Grow(1).AlignSelf(Align::Stretch);
    Box& large = ui::Stack(row).Grow(2).Height(100);
    // A hidden child takes neither room nor a gap. Of the 980 inside the padding, 340 and two gaps
    // of 20 go first, and the remaining 600 split 1:2 into 200 and 400.
    ui::Stack(row).Size(500).Hidden();
    EXPECT_EQ(PlaceOf(fixed), (Rect{110, 930, 340, 40}));
    EXPECT_EQ(PlaceOf(small), (Rect{470, 900, 200, 100}));
    EXPECT_EQ(PlaceOf(large), (Rect{690, 900, 400, 100}));

    language::Select("ar");
    // Mirrored across the whole screen: 1920 - 110 - 340 = 1470.
    EXPECT_EQ(PlaceOf(fixed), (Rect{1470, 930, 340, 40}));
    canvas.LeftToRight();
    EXPECT_EQ(PlaceOf(fixed).x, 110);
}

TEST_F(Ui, AColumnGrowsWithItsWrappedTextAndALabelShrinksBeforeItOverflows) {
    Box& column = ui::Column(canvas).Width(300);
    Label& paragraph = ui::Paragraph(column, "short");
    const float oneLine = PlaceOf(column).height;
    paragraph.SetText("a text that is much too long for one line of this narrow column");
    EXPECT_GE(PlaceOf(column).height, 3 * oneLine);

    Label& label = ui::Label(column, "a little too long for its box");
    EXPECT_GT(label.PreferredWidth(), 300);
    EXPECT_THAT(TextFaults(), IsEmpty());
    // Takes the paragraph's long text before the next line replaces it. The label can shrink
    // enough for its first text but not for this one.
    label.SetText(paragraph.GetCaption());
    paragraph.SetText("漢");
    EXPECT_THAT(TextFaults(), ElementsAre(HasSubstr("lacks a glyph"), HasSubstr("overflows")));
}

TEST_F(Ui, ArabicIsJoinedAndWrapsInReadingOrderAroundLatinWordsAndDigits) {
    const TextBlock block("درج ab 27 ورد\nزرد", {});
    // Glyphs are listed from left to right, so each Arabic word appears reversed, while "ab 27"
    // keeps its own order. In the narrow block the line breaks after "ab", which then stands to
    // the left of the first word.
    EXPECT_THAT(VisualLines(block, 100), ElementsAre("درو ab 27 جرد", "درز"));
    EXPECT_THAT(VisualLines(block, 2.8f), ElementsAre("ab جرد", "درو 27", "درز"));

    const auto glyphs = TextBlock("ههه", {}).Paragraphs().front().glyphs;
    // One letter three times would give a single glyph id if the letters were not joined.
    EXPECT_EQ((std::set{glyphs[0].id, glyphs[1].id, glyphs[2].id}).size(), 3u) << "initial, medial and final forms";
}

TEST_F(Ui, LabelsFollowTheLanguageAndReadTagsOnlyWhenRich) {
    Label& label = ui::Label(canvas, Caption::Bilingual("<b>Hi</b> <3 <link=terms>there</link>", "أهلا"));
    EXPECT_EQ(label.ShownText(), label.GetText());
    // "<3" is not a tag and stays as text.
    EXPECT_EQ(label.Rich().ShownText(), "Hi <3 there");
    EXPECT_EQ(label.LinkAt(PlaceOf(label).PointAt({0.9f, 0.5f})), "terms");
    EXPECT_EQ(label.LinkAt(PlaceOf(label).PointAt({0.1f, 0.5f})), "");

    language::Select("ar");
    EXPECT_EQ(label.ShownText(), "أهلا");
    // The label is still rich, so without Escape the tag would be read rather than shown.
    label.SetText(markup::Escape("<b>name<<"));
    EXPECT_EQ(label.ShownText(), "<b>name<<");
}

TEST_F(Ui, BothLanguagesHaveTheSameKeysAndNoKeyHasTwoTexts) {
    // Goes both ways, since one pass finds only the keys that the other language lacks.
    for (const auto& [code, otherCode] : {std::pair{"en", "ar"}, {"ar", "en"}}) {
        language::Select(code);
        for (const auto& [table, entries] : strings::Of(code)) {
            for (const auto& [key, text] : entries) {
                EXPECT_TRUE(strings::Of(otherCode).at(table).contains(key)) << otherCode << " lacks " << key;
                // Tr gets no table name, so a key with different texts in two tables fails for at
                // least one of them.
                EXPECT_EQ(Tr(key).Resolve(), text) << key;
            }
        }
    }
}

TEST_F(Ui, OnlyAButtonThatAPlayerCouldReachIsClicked) {
    std::string calls;
    Button& button = ui::Button(canvas, "Go").OnClick(canvas, [&] { calls += "wired "; });
    button.onClick.Add([&] { calls += "added "; });
    Tap("Go");
    // Clear drops what was added to the event but not the handler given through OnClick.
    button.onClick.Clear();
    Tap("Go");
    // The finger lifts far outside the button, so this is no click.
    Drag("Go", {0.5f, 0.5f}, {3.f, 0.5f});
    EXPECT_EQ(calls, "wired added wired ");

    const auto expectRefusal = [&](const char* reason) {
        // Tap must refuse and give the reason, and a bare touch at the same place must not click
        // either.
        EXPECT_THAT([&] { Tap("Go"); }, ThrowsMessage<std::runtime_error>(HasSubstr(reason)));
        TapAt(PlaceOf(button).Center());
        EXPECT_EQ(calls, "wired added wired ") << reason;
    };
    Box& dialog = ui::Dialog(canvas, "Wait");
    expectRefusal("covered");
    dialog.Hidden();
    canvas.GetObject().Add<CanvasGroup>().interactable = false;
    expectRefusal("disabled");
    button.At(Anchor::Left, {-500, 0});
    // The group is still not interactable here, yet the refusal has to name the screen.
    expectRefusal("off screen");
}

TEST_F(Ui, EachFingerKeepsItsButtonAndLetsGoOfOneThatWasHiddenOrDestroyed) {
    Box& row = ui::Row(canvas);
    Button& gas = ui::Button(row, "Gas");
    Button& left = ui::Button(row, "Left");
    int releases = 0;
    gas.onRelease.Add([&] { ++releases; });
    Press("Gas").Press("Left").Release("Left");
    EXPECT_TRUE(gas.IsPressed() && !left.IsPressed() && ui::IsFingerOverUi(0));
    gas.Hidden();
    Release("Gas");
    // Hiding a held button and then lifting the finger must add up to one release, not two or
    // none.
    EXPECT_EQ(releases, 1);

    // The click destroys the row that owns both the handler and the button being clicked.
    left.OnClick(row, [&row] { row.GetObject().Destroy(); });
    Tap("Left");
    EXPECT_FALSE(Sees("Left"));
}

TEST_F(Ui, DraggingAListScrollsItWithoutClickingItsItems) {
    ScrollView& list = ui::List(canvas).Size(400, 300);
    std::vector<int> clicked;
    for (int i = 0; i < 20; ++i) {
        ui::Button(list, fmt::format("Item {}", i)).OnClick(list, [&clicked, i] { clicked.push_back(i); });
    }
    // The drag covers 0.7 of 300, or 210, so an offset above 150 leaves some slack. It starts over
    // the items, and none of them may count it as a click.
    Drag("List", {0.5f, 0.15f}, {0.5f, 0.85f});
    const float released = list.Offset();
    RunFor(2);
    EXPECT_GT(released, 150);
    EXPECT_GT(list.Offset(), released + 50) << "a fling coasts";
    EXPECT_FALSE(Sees("Item 0") || Sees("Item 19"));

    ScrollTo("Item 19").Tap("Item 19");
    EXPECT_THAT(clicked, ElementsAre(19));
}

TEST_F(Ui, ASliderRunsFromTheReadingSide) {
    Slider& slider = ui::Slider(canvas).Width(1044).Range(10, 20);
    // A quarter of the way from 10 to 20 is 12.5. The finger strays far above the track and still
    // moves the slider.
    Drag("Track", {0.5f, 0.5f}, {0.25f, 9.f});
    EXPECT_NEAR(slider.Value(), 12.5f, 0.01f);
    language::Select("ar");
    // In Arabic the high end is on the left, and going past it stops at 20.
    Drag("Track", {0.5f, 0.5f}, {-0.2f, 0.5f});
    EXPECT_EQ(slider.Value(), 20);
}

TEST_F(Ui, AnInputFieldCutsAtCodePointsAndKeepsTheKeysFromTheGame) {
    InputField& field = ui::InputField(canvas, "Name").Limit(4);
    std::string submitted;
    field.onSubmit.Add([&](const std::string& text) { submitted = text; });
    Type("Name", "سيارتي").Stroke(Key::Backspace);
    // The limit keeps four of the six letters and Backspace removes one. Each takes two bytes in
    // UTF-8, so cutting by bytes would give another text.
    EXPECT_EQ(field.GetText(), "سيا");
    EXPECT_TRUE(input::IsTyping());
    EXPECT_EQ(field.Password().label->ShownText(), "•••");

    Stroke(Key::Enter);
    EXPECT_EQ(submitted, "سيا");
    Tap("Name");
    field.GetObject().Destroy();
    // Destroying the focused field must end typing, or the game would get no keys.
    EXPECT_FALSE(input::IsTyping());
}

}  // namespace
