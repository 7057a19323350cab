// Named operations: what bindings, animation events and delayed calls reach by name.

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace platform_test {
namespace {

// Its operations cover the five argument forms used here: none, bool, int, float and string.
class Panel : public platform::ComponentOf<Panel> {
public:
    void OnHideAnimationDone() { hidden = true; }
    void hide(bool value) { hidden = value; }
    void setLanguage(int index) { language = index; }
    void SetAlpha(float value) { alpha = value; }
    void SetTitle(const std::string& text) { title = text; }
    // The string is the key used for the lookup and is case-sensitive; it is independent of the
    // method's name in C++. Renaming a method therefore does not break callers by name, but
    // changing the string does.
    static void RegisterOperations() {
        platform::RegisterOperation<Panel>("OnHideAnimationDone", &Panel::OnHideAnimationDone);
        platform::RegisterOperation<Panel>("hide", &Panel::hide);
        platform::RegisterOperation<Panel>("setLanguage", &Panel::setLanguage);
        platform::RegisterOperation<Panel>("SetAlpha", &Panel::SetAlpha);
        platform::RegisterOperation<Panel>("SetTitle", &Panel::SetTitle);
    }

    bool hidden = false;  // set by the operations
    int language = -1;    // likewise
    float alpha = 1.0f;   // likewise
    std::string title;    // likewise
};

// Inherits its base's operations and adds one.
class RewardPanel : public platform::ComponentOf<RewardPanel, Panel> {
public:
    void doStarAnimation() { stars += 1; }
    // Registers only what this class adds. The base's operations are found through the second
    // argument of ComponentOf, so they need not be repeated.
    static void RegisterOperations() {
        platform::RegisterOperation<RewardPanel>("doStarAnimation", &RewardPanel::doStarAnimation);
    }
    int stars = 0;  // set by doStarAnimation
};

class OperationsTest : public ::testing::Test {
protected:
    platform::Engine engine;
};

TEST_F(OperationsTest, OperationsAreCalledByNameWithTheirBoundArgument) {
    Panel* panel = platform::CreateObject("Panel")->AddComponent<Panel>();
    panel->CallOperation("OnHideAnimationDone");
    EXPECT_TRUE(panel->hidden);
    // The call before left the flag true, so a false here shows that the argument really arrived.
    panel->CallOperation("hide", false);
    EXPECT_FALSE(panel->hidden);
    panel->CallOperation("setLanguage", 2);
    EXPECT_EQ(panel->language, 2);
    panel->CallOperation("SetAlpha", 0.5f);
    EXPECT_EQ(panel->alpha, 0.5f);
    panel->CallOperation("SetAlpha", 1);  // an int where a float is taken
    EXPECT_EQ(panel->alpha, 1.0f);
    // A literal is a const char pointer, which C++ would also convert to bool; it has to arrive as
    // text.
    panel->CallOperation("SetTitle", "Harvest");
    EXPECT_EQ(panel->title, "Harvest");
}

TEST_F(OperationsTest, DerivedClassesFindTheirBaseOperations) {
    RewardPanel* reward = platform::CreateObject("Reward")->AddComponent<RewardPanel>();
    reward->CallOperation("doStarAnimation");
    reward->CallOperation("hide", true);
    EXPECT_EQ(reward->stars, 1);
    EXPECT_TRUE(reward->hidden);
    Panel* plain = platform::CreateObject("Plain")->AddComponent<Panel>();
    // The lookup goes from a class to its base and not the other way, so a plain Panel does not
    // see what RewardPanel adds.
    EXPECT_FALSE(plain->HasOperation("doStarAnimation"));
}

TEST_F(OperationsTest, WrongNameOrArgumentIsRefusedWithTheReason) {
    Panel* panel = platform::CreateObject("Panel")->AddComponent<Panel>();
    struct Case {
        const char* name;
        platform::OperationArg arg;
        const char* mentions;
    };
    // Empty braces stand for no argument. The first case differs from a registered name only in
    // its capital letter; the others name a real operation but pass the wrong kind of argument,
    // and the message must tell both what is taken and what was given.
    const Case cases[] = {
        {"Hide", {}, "no operation named 'Hide'"},
        {"hide", {}, "takes a bool but was given no argument"},
        {"setLanguage", std::string("en"), "takes an int but was given a string"},
        {"OnHideAnimationDone", 3, "takes no argument but was given an int"},
    };
    for (const Case& c : cases) {
        try {
            // Takes a ready-made argument, so one loop can pass none, a string or an int.
            panel->CallOperationWith(c.name, c.arg);
            ADD_FAILURE() << c.name << " must be refused";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace platform_test
