// Choosing a language: every label of the table gets that language's entry (also labels on
// panels that are not shown), plane detection starts, the result text moves for the two
// languages whose result text is wider, and a number some array lacks changes nothing.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ar/ARPlaneManager.h"
#include "platform/ui/TextLabel.h"
#include "shell/LanguageController.h"

namespace {

// Fills a LanguageController with recognisable texts and checks what setLanguage changes and what
// it leaves alone. The fixture walks LabelFields, a table of member pointers and names, to make a
// label and a text array for each row; ExpectAllLabels walks the same table to compare, so a new
// row is covered without touching the tests. Plane detection starts disabled and the result text
// stands at a known position, which lets the tests see either one change.
constexpr int kLanguages = 4;  // as the game ships

// "<array name> <language>", so each entry says where it came from.
std::string Entry(const char* texts, int language) {
    // With texts "MonthText" and language 1 this gives "MonthText 1", so a label wired to the
    // wrong array or index fails with a text that names the one it read.
    return std::string(texts) + " " + std::to_string(language);
}

class LanguageControllerTest : public ::testing::Test {
protected:
    LanguageControllerTest() {
        platform::SceneObject* origin = platform::CreateObject("AR Session Origin");
        planes = origin->AddComponent<platform::ARPlaneManager>();
        // Switched off so that a test can see setLanguage switch it on.
        planes->SetEnabled(false);
        // A panel that is not shown holds a label too: it must switch all the same.
        hiddenPanel = platform::CreateObject("HiddenPanel");
        hiddenPanel->SetActive(false);
        controller = platform::CreateObject("Languages")->AddComponent<LanguageController>();
        controller->planeManager = planes;
        for (const auto& field : LanguageController::LabelFields()) {
            // Each label hangs below the inactive panel, so the tests reach labels that are not
            // shown throughout.
            platform::SceneObject* object = platform::CreateObject(field.label, &hiddenPanel->GetTransform());
            auto* label = object->AddComponent<platform::TextLabel>();
            label->SetText("scene text");
            controller->*field.labelField = label;
            for (int i = 0; i < kLanguages; ++i)
                (controller->*field.textsField).push_back(Entry(field.texts, i));
        }
        resultText = platform::CreateObject("ResultText");
        // The z of 12 differs from the 0 that a shift writes, so even the depth tells whether the
        // text was moved.
        resultText->GetTransform().SetPosition({500.0f, 300.0f, 12.0f});
        controller->resultText = resultText;
    }

    void ExpectAllLabels(int language) {
        for (const auto& field : LanguageController::LabelFields()) {
            EXPECT_EQ((controller->*field.labelField)->Text(), Entry(field.texts, language)) << field.label;
        }
    }

    platform::Engine engine;
    platform::ARPlaneManager* planes = nullptr;
    platform::SceneObject* hiddenPanel = nullptr;
    platform::SceneObject* resultText = nullptr;
    LanguageController* controller = nullptr;
};

TEST_F(LanguageControllerTest, EveryLabelShowsTheChosenLanguageAndPlaneDetectionStarts) {
    // The first choice goes by operation name and the later one is a direct call; going back to 0
    // shows that a second choice replaces the first.
    controller->CallOperation("setLanguage", 2);
    ExpectAllLabels(2);
    EXPECT_TRUE(planes->Enabled());
    EXPECT_EQ(controller->Teaser2->Text(), "Teaser2Test 2") << "row 10 reads the array named Teaser2Test";

    controller->setLanguage(0);
    ExpectAllLabels(0);
}

TEST_F(LanguageControllerTest, TheOptionalLabelsMayBeMissing) {
    controller->ScanMarkerTutorial = nullptr;
    controller->DownloadMarker = nullptr;
    // The tap scene's own labels are in no other scene.
    for (auto field : {&LanguageController::TapTutorial, &LanguageController::TutorialSunTap,
                       &LanguageController::SunSwitchSun, &LanguageController::SunSwitchSunCloud,
                       &LanguageController::SunSwitchCloud, &LanguageController::PlantTag,
                       &LanguageController::PlantOutOfSight}) {
        controller->*field = nullptr;
    }
    controller->resultText = nullptr;
    // Language 1 is one of the two that move the result text, so this call also reaches the step
    // that would use the null resultText.
    controller->setLanguage(1);
    EXPECT_EQ(controller->Month->Text(), "MonthText 1");
}

// The languages are chosen in order on one controller, so expectedX is the sum of their shifts.
// Outside the in-house setting each shift is 70 to the left: 1 then 0 ends at 430, and 1 then 2 at
// 360. In-house, 1 then 2 moves 260 in total, to 240.
struct ShiftCase {
    const char* name;
    bool isInhouse;
    std::vector<int> languages;
    float expectedX;  // from 500; exact: whole canvas units
};

class ResultTextShiftTest : public LanguageControllerTest, public ::testing::WithParamInterface<ShiftCase> {};

// A shift starts from the current position and is not undone by a later language, which is why the
// order and number of choices matter. An expectedX of 500 stands for "never shifted" and so also
// selects the z to expect.
TEST_P(ResultTextShiftTest, LanguagesOneAndTwoShiftTheResultTextEveryTime) {
    controller->isInhouse = GetParam().isInhouse;
    for (int language : GetParam().languages) controller->setLanguage(language);
    const platform::Vector3 p = resultText->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, GetParam().expectedX);
    EXPECT_FLOAT_EQ(p.y, 300.0f);
    EXPECT_FLOAT_EQ(p.z, GetParam().expectedX == 500.0f ? 12.0f : 0.0f)
        << "a shift puts the text at z 0; languages 0 and 3 leave it alone";
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultTextShiftTest,
                         ::testing::Values(ShiftCase{"English", false, {0}, 500.0f},
                                           ShiftCase{"OneThenTwoAtHome", false, {1, 2}, 360.0f},
                                           ShiftCase{"OneThenTwoInHouse", true, {1, 2}, 240.0f},
                                           ShiftCase{"BackToEnglishKeepsTheShift", false, {1, 0}, 430.0f},
                                           ShiftCase{"SpanishLeavesItAlone", false, {3}, 500.0f},
                                           ShiftCase{"SpanishInHouseLeavesItAlone", true, {3, 0}, 500.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageControllerTest, ALanguageOutsideTheArraysIsRefusedAndChangesNothing) {
    controller->setLanguage(1);
    planes->SetEnabled(false);
    const platform::Vector3 before = resultText->GetTransform().Position();
    // The last array is one short: an out-of-range read would come after every other label.
    controller->PlantOutOfSightText.pop_back();

    // After the pop_back, 3 is valid for the other arrays but one past the end of
    // PlantOutOfSightText; 4 is past the end of them all, and -1 lies below the range.
    for (int language : {3, 4, -1}) {
        try {
            controller->setLanguage(language);
            ADD_FAILURE() << "language " << language << " was accepted";
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("language " + std::to_string(language)),
                      std::string::npos)
                << error.what();
        }
    }
    // Needs no failure branch for a missing exception, since the loop above has already tried 3;
    // this call only checks that the message names the short array.
    try {
        controller->setLanguage(3);
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("PlantOutOfSightText"), std::string::npos) << error.what();
    }
    // Everything still shows the state left by language 1, so the ranges must be checked before
    // the first label, the planes or the position is touched.
    ExpectAllLabels(1);
    EXPECT_FALSE(planes->Enabled());
    EXPECT_FLOAT_EQ(resultText->GetTransform().Position().x, before.x);
}

}  // namespace
