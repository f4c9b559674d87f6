/*
 * Builds a gallery page straight from the ui helpers, photographs it, then opens a dialog on the
 * same canvas and photographs that. AddTexts and AddControls each fill one card of the page's row,
 * beside a scrolling grid of tiles. Captions made with Both carry English and Arabic together, so
 * the same code serves both runs.
 */
#include "engine/ui/Ui.h"
#include "tour/Tour.h"

namespace {

Caption Both(const char* english, const char* arabic) {
    return Caption::Bilingual(english, arabic);
}

void AddTexts(Box& card) {
    ui::Heading(card, Both("Text", "النصوص"));
    // Arabic in both runs, with a Latin name, digits and brackets inside it, so mixed-direction
    // text is laid out even when the language is English.
    ui::Paragraph(card,
                  "في لعبة Skarvel تختار واحدة من 27 سيارة، ثم تنطلق في شوارع الصحراء لتجمع 1,500 نقطة XP قبل غروب "
                  "الشمس (أو بعده بقليل).");
    ui::Paragraph(card, Both("Rich text is <b>bold</b>, <i>italic</i>, <color=#3DDC84>coloured</color> or "
                             "<link=eula>a link</link>.",
                             "النص المنسق <b>عريض</b> أو <color=#3DDC84>ملون</color> أو <link=eula>رابط</link>."))
        .Rich();
    ui::Note(card, Both("A quiet note: 12 → 14 ★", "ملاحظة هادئة: 12 ← 14 ★"));
    // Too long on purpose. Shoot fails on text that overflows its box, so the label depends on
    // Ellipsis to be cut short.
    ui::Label(card, "A player with a name far too long for the room that it has been given").Ellipsis();
    ui::Divider(card);
    Box& marks = ui::Row(card);
    ui::Badge(marks, Both("NEW", "جديد"));
    ui::Spinner(marks);
    ui::Shape(marks, theme::kClear, Picture::kRound).Size(88).Border(theme::kGood, 10).Arc(-135, 270, 0.7f);
    ui::Shape(marks, {}, theme::kCorner).Grow().Height(88).GradientAcross(theme::kAccent, theme::kBad);
    ui::ProgressBar(card).fillAmount = 0.6f;
}

void AddControls(Box& card) {
    TabGroup& tabs = ui::Tabs(card);
    tabs.Add(Both("Daily", "يومي"));
    tabs.Add(Both("Weekly", "أسبوعي"));
    ui::InputField(card, Both("E-mail", "البريد الإلكتروني"));
    ui::InputField(card, "Password").Password().SetText("secret");
    ui::Toggle(card, Both("I agree", "أوافق")).SetOn(true);
    ui::Slider(card).SetValue(0.35f);
    Box& buttons = ui::Row(card);
    ui::Button(buttons, Both("Locked", "مقفل")).Grow().Disabled();
    ui::DangerButton(buttons, Both("Delete", "حذف")).Grow();
    ui::Dot(ui::IconButton(buttons, "settings"));
    ui::PrimaryButton(card, Both("Play", "العب")).WithIcon("play_arrow");
}

}  // namespace

TEST_P(Tour, Widgets) {
    game.Start();
    game.AwaitScene("Boot");
    Canvas& canvas = ui::ScreenCanvas("Gallery", ui::kAlertOrder + 1);
    canvas.GetObject().KeepAcrossScenes();
    // Selected before the first caption is created, so the whole page is built in the language
    // under test.
    language::Select(GetParam());
    Box& page = ui::Page(canvas, Both("Widgets", "عناصر الواجهة"));
    ui::BackButton(page);
    Box& columns = ui::Row(page).Grow().AlignItems(Align::Stretch);
    AddTexts(ui::Card(columns).Grow());
    AddControls(ui::Card(columns).Grow());
    ScrollView& list = ui::GridList(columns, 2, 200).Grow(0.8f);
    for (int i = 0; i < 12; ++i) ui::Tile(list, "directions_car", Both("Cars", "السيارات"));
    // Must follow the loop, because it outlines one of the tiles added there.
    ui::Outline(*list.content->GetObject().Child(1));
    // The field is looked up by its English caption in the Arabic run too, so this string has to
    // match the one in AddControls.
    game.Type("E-mail", "driver@example.com");
    Shoot("widgets", 0.1);

    // The page stays on the canvas, so the second picture includes it as well as the dialog.
    Box& dialog = ui::Dialog(canvas, Both("Leave the room?", "مغادرة الغرفة؟"));
    ui::CloseButton(dialog);
    ui::Paragraph(dialog, Both("Your points are kept.", "ستحتفظ بنقاطك.")).Centered();
    Box& choices = ui::Row(dialog);
    ui::Button(choices, Both("Stay", "البقاء")).Grow();
    ui::PrimaryButton(choices, Both("Leave", "مغادرة")).Grow();
    Shoot("widgets-dialog", 0.1);
}
