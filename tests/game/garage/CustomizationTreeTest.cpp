/*
 * Opens the garage's customization panels by button and by call and checks that the one before
 * closes. The fixture builds a small canvas with the home panel showing and the others hidden, and
 * three paint tabs whose buttons and panels share an index. The text decal test looks at the
 * panels from inside the events, and the last test locks the customize button according to the car
 * in the showroom.
 */
#include "engine/ui/Ui.h"
#include "game/common/EventHandler.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/garage/customization/CustomizationBottonSetting.h"
#include "game/garage/customization/CustomizationUIController.h"
#include "game/garage/showroom/CarSelectionManager.h"
#include "game/playerdata/DataHandler.h"
#include "support/EngineTest.h"

namespace {

class CustomizationTree : public EngineTest {
protected:
    CustomizationTree() {
        const BuildScope scope;
        auto& canvas = ui::ScreenCanvas("Canvas");
        tree = canvas.GetObject().Add<CustomizationUIController>();
        tree->customizationPanel = ui::Group(canvas, "Home").GetObject();
        tree->visualCustomizationPanel = ui::Group(canvas, "Visual").Hidden().GetObject();
        tree->carPaintCustomizePanel = ui::Group(canvas, "Paint").Hidden().GetObject();
        tree->carRearScreenCustomizationPanel = ui::Group(canvas, "Text Decal").Hidden().GetObject();
        tree->decalsCustomizationPanel = ui::Group(canvas, "Decal Choice").Hidden().GetObject();
        tree->visualBtn = ui::Button(*tree->customizationPanel, "Visual Button");
        // Button and panel are added in the same round, so index i in one list belongs to index i
        // in the other.
        for (const char* tab : {"One", "Two", "Three"}) {
            auto& button = ui::Tab(*tree->carPaintCustomizePanel, tab);
            tree->tabButtons.push_back(button);
            tree->tabPanels.push_back(
                ui::Group(*tree->carPaintCustomizePanel, std::string(tab) + " Panel").GetObject());
        }
        // The middle tab, so that opening on it cannot be mistaken for opening on the first or the
        // last.
        tree->defaultTab = 1;
    }

    // Asks for the panel's own switch, apart from the state of the panels around it.
    bool Shows(const Ref<Object>& panel) const { return panel->IsActiveSelf(); }

    DataHandler& store = scene::NewManager<DataHandler>();
    Ref<CustomizationUIController> tree;
};

TEST_F(CustomizationTree, EachButtonShowsOnePanelAndThePaintEditorOpensItsDefaultTab) {
    Step();
    Tap("Visual Button");
    EXPECT_TRUE(Shows(tree->visualCustomizationPanel));
    EXPECT_FALSE(Shows(tree->customizationPanel));

    tree->OpenCarPaint();
    EXPECT_TRUE(Shows(tree->carPaintCustomizePanel));
    EXPECT_FALSE(Shows(tree->visualCustomizationPanel));
    EXPECT_EQ(tree->CurrentTab(), 1);
    EXPECT_TRUE(Shows(tree->tabPanels[1]));
    // The open tab's button cannot be pressed again, while the others stay available.
    EXPECT_FALSE(tree->tabButtons[1]->interactable);
    EXPECT_TRUE(tree->tabButtons[0]->interactable);

    // There are three tabs, so 7 is beyond the end and is brought back to the last index, 2.
    tree->ShowPaintTab(7);
    EXPECT_EQ(tree->CurrentTab(), 2);
    EXPECT_TRUE(Shows(tree->tabPanels[2]));
    EXPECT_FALSE(Shows(tree->tabPanels[1]));
    EXPECT_TRUE(tree->tabButtons[2]->background->IsEnabled());
    EXPECT_FALSE(tree->tabButtons[1]->background->IsEnabled());
}

TEST_F(CustomizationTree, TheTextDecalEditorAnnouncesItsOpeningAndItsClosingAfterThePanelChanges) {
    Step();
    // Takes down the panel's state at the moment of each event. An event raised before its panel
    // was shown would leave a false here, which a check after the call could not notice.
    std::vector<bool> shownWhenRaised;
    EventHandler::CustomizationPanelON.Add(
        *tree, [&] { shownWhenRaised.push_back(Shows(tree->carRearScreenCustomizationPanel)); });
    EventHandler::CustomizationPanelOFF.Add(*tree,
                                            [&] { shownWhenRaised.push_back(Shows(tree->decalsCustomizationPanel)); });
    tree->OpenCarRearScreenCustomizationPanel();
    tree->GoBackToDecalChoice();
    EXPECT_EQ(shownWhenRaised, (std::vector<bool>{true, true}));
    // The listeners hold a reference to the local list above, so they have to go before the test
    // returns.
    EventHandler::CustomizationPanelON.Remove(*tree);
    EventHandler::CustomizationPanelOFF.Remove(*tree);
}

TEST_F(CustomizationTree, TheButtonLocksForAListedCarAndFreesForAnyOther) {
    auto cars = std::make_shared<GarageDatabase>();
    // Eight entries make both 4 and 5 valid indices, so the list of locked cars is the only
    // difference between the two.
    cars->cars.resize(8);
    Ref<CustomizationBottonSetting> lock;
    {
        const BuildScope scope;
        auto& showroom = scene::NewObject("Showroom").Add<CarSelectionManager>();
        showroom.database = cars;
        auto& canvas = ui::ScreenCanvas("Lock Canvas");
        auto& button = ui::Button(canvas, "Customize");
        lock = button.GetObject().Add<CustomizationBottonSetting>();
        lock->button = button;
        lock->label = button.label;
        lock->lockIcon = ui::Icon(button, "lock").GetObject();
        lock->carsIndexs = {5};
        // Starts switched off, so that each round of the loop below switches it on anew.
        lock->SetEnabled(false);
    }
    Step();
    // The locked car comes first, so the second round also shows that an earlier lock is lifted.
    for (const auto& [shown, locked] : {std::pair{5, true}, {4, false}}) {
        // Set before the lock is switched on, which is when it has to take up the car being shown.
        scene::Find<CarSelectionManager>()->index = shown;
        lock->SetEnabled(true);
        EXPECT_EQ(lock->IsLocked(), locked) << shown;
        EXPECT_EQ(lock->button->interactable, !locked);
        EXPECT_EQ(lock->lockIcon->IsActiveSelf(), locked);
        EXPECT_FLOAT_EQ(lock->label->color.a, locked ? 0.24f : 1.f);
        lock->SetEnabled(false);
    }
}

}  // namespace
