/*
 * Checks the paint on a car's shell and the colour wheel that chooses it. The applier turns a
 * saved or announced text into values on the renderer's slots, next to other values kept there.
 * The wheel turns a touch into hue and saturation and writes the colour to the player's record
 * when it is applied. Both fixtures use the same kind of store, so the wheel's tests can read the
 * saved text directly.
 */
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Ui.h"
#include "game/common/EventHandler.h"
#include "game/garage/paint/CarColorApplier.h"
#include "game/garage/paint/HSVColorPickerMobile.h"
#include "game/playerdata/DataHandler.h"
#include "support/EngineTest.h"

namespace {

class CarPaint : public EngineTest {
protected:
    CarPaint() { Progress().carColors = {"112233", "E0E0E0"}; }

    PlayerData& Progress() { return store.inGameData->playerData; }

    CarColorApplier& AddApplier(int carIndex) {
        const BuildScope scope;
        auto& object = scene::NewObject("Shell");
        // The vector copies one pointer three times, so the slots share a single material; the
        // paint is read from the slot's own values instead.
        object.Add<MeshRenderer>(MeshBuilder().Box({}, Vec3(1.f)).Build(),
                                 std::vector<MaterialPtr>(3, Material::Create({})));
        auto& applier = object.Add<CarColorApplier>();
        applier.carIndex = carIndex;
        return applier;
    }

    // Nothing comes back for a slot without values, so callers that dereference the result need a
    // painted car first.
    static std::optional<Color> Shown(const CarColorApplier& applier, const char* value) {
        const ShaderValues* values = applier.Get<MeshRenderer>()->FindSlotValues(0);
        return values ? values->FindColor(value) : std::nullopt;
    }

    DataHandler& store = scene::NewManager<DataHandler>();
};

TEST_F(CarPaint, AColourTextIsReadWhateverItsCaseBlanksAndSignsAndScuffsContrastWithIt) {
    CarColorApplier& applier = AddApplier(0);
    Step();
    const struct {
        const char* text;
        const char* shown;
        Color scuffs;
    } cases[] = {{"e0e0e0", "E0E0E0", Color::Black()},
                 {"  808080 ", "808080", Color::White()},
                 {"##E0E0E0", "E0E0E0", Color::Black()},
                 {"not a colour", "E0E0E0", Color::Black()},
                 {" ", "E0E0E0", Color::Black()}};
    // The order of the cases matters: unreadable text keeps the colour before it, so the last two
    // expect the E0E0E0 of the third. Light E0E0E0 (224/255 = 0.88) gets black scuffs, 808080
    // (0.50) white ones.
    for (const auto& each : cases) {
        applier.ApplyColor(each.text);
        EXPECT_EQ(Shown(applier, CarColorApplier::kPaintValue)->ToHex(), each.shown) << each.text;
        EXPECT_EQ(Shown(applier, CarColorApplier::kDamageValue), each.scuffs) << each.text;
    }
    EXPECT_EQ(applier.HexColor(), "E0E0E0");
}

TEST_F(CarPaint, AModelPastTheListShowsTheFirstColourAndFollowsThePanel) {
    CarColorApplier& past = AddApplier(40);
    CarColorApplier& listed = AddApplier(1);
    Step();
    EXPECT_EQ(Shown(past, CarColorApplier::kPaintValue)->ToHex(), "112233");
    EXPECT_EQ(Shown(listed, CarColorApplier::kPaintValue)->ToHex(), "E0E0E0");

    EventHandler::OnColorPreview.Raise("#00FF00");
    EXPECT_EQ(Shown(past, CarColorApplier::kPaintValue)->ToHex(), "00FF00");
    // A disabled applier misses the next event and keeps the previewed green.
    listed.SetEnabled(false);
    EventHandler::OnColorApplied.Raise("#0000FF");
    EXPECT_EQ(Shown(listed, CarColorApplier::kPaintValue)->ToHex(), "00FF00");
    EXPECT_EQ(Shown(past, CarColorApplier::kPaintValue)->ToHex(), "0000FF");
}

TEST_F(CarPaint, TheDamageKeepsItsValuesBesideThePaint) {
    CarColorApplier& applier = AddApplier(0);
    Step();
    // Damage and paint live in the same slot values, so ApplyColor has to add to them and not
    // replace them.
    ShaderValues& values = applier.Get<MeshRenderer>()->SlotValues(0);
    values.Set("_FrontDamage", 0.5f);
    applier.ApplyColor("FFFFFF");
    EXPECT_EQ(values.FindFloat("_FrontDamage"), 0.5f);
}

class Picker : public CarPaint {
protected:
    Picker() {
        const BuildScope scope;
        auto& canvas = ui::ScreenCanvas("Canvas");
        picker = canvas.GetObject().Add<HSVColorPickerMobile>();
        auto& wheel = ui::Picture(canvas).Size(400);
        picker->wheelImage = wheel;
        picker->wheelDot = ui::Shape(wheel, theme::kWhite).Size(20).GetObject();
        picker->applyButton = ui::Button(canvas, "Apply").GetObject();
        picker->applyedButton = ui::Label(canvas, "Applied").GetObject();
        Step();
    }

    /// A point of the wheel's square, from its middle, in wheel radii.
    void Touch(Vec2 fromMiddle) {
        // The layout has to be current before the screen rectangle is read. Half its size is one
        // radius, so {1, 0} lies on the right rim.
        ui::LayOut();
        const RectTransform& area = picker->wheelImage->GetRect();
        const Rect rect = area.ScreenRect();
        picker->OnWheelTouched(rect.Center() + fromMiddle * rect.Size() / 2.f);
    }

    Ref<HSVColorPickerMobile> picker;
};

TEST_F(Picker, AFingerOffTheWheelKeepsTheDotOnItsRimAtTheFingersAngle) {
    // Hue is the angle over a full turn: straight up is 90/360 = 0.25, left is 180/360 = 0.5.
    // Three radii out, saturation stops at 1 and the dot at 200, half of the wheel's 400.
    Touch({0.f, 3.f});
    EXPECT_NEAR(picker->hue, 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(picker->saturation, 1.f);
    const Vec2 dot = picker->wheelDot->Get<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(dot.x, 0.f, 0.5f);
    EXPECT_NEAR(dot.y, 200.f, 0.5f);

    Touch({-0.25f, 0.f});
    EXPECT_NEAR(picker->hue, 0.5f, 1e-3f);
    EXPECT_NEAR(picker->saturation, 0.25f, 1e-3f);
    EXPECT_TRUE(picker->applyButton->IsActiveSelf());
}

TEST_F(Picker, FactoryBringsBackTheCarsOwnColourAndLeavesApplyOn) {
    Progress().carDefaultColors = {"C8C2A5"};
    // The right rim is hue 0 at full saturation, which is FF0000; it is saved without a # sign.
    Touch({1.f, 0.f});
    picker->ApplyColor();
    EXPECT_EQ(Progress().carColors[0], "FF0000");
    EXPECT_FALSE(picker->applyButton->IsActiveSelf());

    picker->ApplyDefaultColor();
    EXPECT_EQ(Progress().carColors[0], "C8C2A5");
    // The wheel goes back to zero saturation and does not take up that of the factory colour,
    // which is 35/200 = 0.175.
    EXPECT_FLOAT_EQ(picker->saturation, 0.f);
    EXPECT_TRUE(picker->applyButton->IsActiveSelf());
    EXPECT_FALSE(picker->applyedButton->IsActiveSelf());
}

}  // namespace
