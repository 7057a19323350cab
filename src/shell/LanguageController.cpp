/*
 * Applies one language number to all localised labels by way of a single table of member pointers.
 * setLanguage walks that table twice: the first pass only measures the text arrays and may throw,
 * the second writes the texts. Between the two passes come the changes outside the labels, plane
 * detection and the moved result text.
 */
#include "shell/LanguageController.h"

#include <stdexcept>

#include "platform/Operations.h"
#include "platform/Transform.h"

namespace {
using LC = LanguageController;
}  // namespace

// The rows hold names and member pointers, not objects, so one table serves all instances and is
// applied with this->*. It is built once, on the first call. kLabelCount must equal the number of
// rows: one row too many does not compile, while one too few leaves a last entry whose member
// pointers are null. The row order is the order of checking and writing.
const std::array<LanguageController::LabelField, LanguageController::kLabelCount>&
LanguageController::LabelFields() {
    static const std::array<LabelField, kLabelCount> fields{{
        {"MoveDevice", "MoveDeviceText", &LC::MoveDevice, &LC::MoveDeviceText, false},
        {"TapToPlace", "TapToPlaceText", &LC::TapToPlace, &LC::TapToPlaceText, false},
        {"ScanMarker1", "ScanMarker1Text", &LC::ScanMarker1, &LC::ScanMarker1Text, false},
        {"ScanMarkerTutorial", "ScanMarkerTutorialText", &LC::ScanMarkerTutorial, &LC::ScanMarkerTutorialText,
         true},
        {"DownloadMarker", "DownloadMarkerText", &LC::DownloadMarker, &LC::DownloadMarkerText, true},
        {"NoMarker", "NoMarkerText", &LC::NoMarker, &LC::NoMarkerText, false},
        {"Tutorial", "TutorialText", &LC::Tutorial, &LC::TutorialText, false},
        {"Teaser1", "Teaser1Text", &LC::Teaser1, &LC::Teaser1Text, false},
        {"TutorialRain", "TutorialRainText", &LC::TutorialRain, &LC::TutorialRainText, false},
        {"Teaser2", "Teaser2Test", &LC::Teaser2, &LC::Teaser2Test, false},
        {"RewardGame1", "RewardGame1Text", &LC::RewardGame1, &LC::RewardGame1Text, false},
        {"Teaser3", "Teaser3Text", &LC::Teaser3, &LC::Teaser3Text, false},
        {"Teaser4", "Teaser4Text", &LC::Teaser4, &LC::Teaser4Text, false},
        {"TutorialSun", "TutorialSunText", &LC::TutorialSun, &LC::TutorialSunText, false},
        {"RewardGame2", "RewardGame2Text", &LC::RewardGame2, &LC::RewardGame2Text, false},
        {"Teaser5", "Teaser5Text", &LC::Teaser5, &LC::Teaser5Text, false},
        {"Reward1", "RewardText1", &LC::Reward1, &LC::RewardText1, false},
        {"Reward2", "RewardText2", &LC::Reward2, &LC::RewardText2, false},
        {"Reward3", "RewardText3", &LC::Reward3, &LC::RewardText3, false},
        {"Reward4", "RewardText4", &LC::Reward4, &LC::RewardText4, false},
        {"Reward5", "RewardText5", &LC::Reward5, &LC::RewardText5, false},
        {"Reward6", "RewardText6", &LC::Reward6, &LC::RewardText6, false},
        {"ButtonRestart", "ButtonRestartText", &LC::ButtonRestart, &LC::ButtonRestartText, false},
        {"ButtonExplore", "ButtonExploreText", &LC::ButtonExplore, &LC::ButtonExploreText, false},
        {"Month", "MonthText", &LC::Month, &LC::MonthText, false},
        {"ScanMarkerButton", "ScanMarkerButtonText", &LC::ScanMarkerButton, &LC::ScanMarkerButtonText, true},
        {"ReturnButton", "ReturnButtonText", &LC::ReturnButton, &LC::ReturnButtonText, true},
        {"TapTutorial", "TapTutorialText", &LC::TapTutorial, &LC::TapTutorialText, true},
        {"TutorialSunTap", "TutorialSunTapText", &LC::TutorialSunTap, &LC::TutorialSunTapText, true},
        {"SunSwitchSun", "SunSwitchSunText", &LC::SunSwitchSun, &LC::SunSwitchSunText, true},
        {"SunSwitchSunCloud", "SunSwitchSunCloudText", &LC::SunSwitchSunCloud, &LC::SunSwitchSunCloudText,
         true},
        {"SunSwitchCloud", "SunSwitchCloudText", &LC::SunSwitchCloud, &LC::SunSwitchCloudText, true},
        {"PlantTag", "PlantTagText", &LC::PlantTag, &LC::PlantTagText, true},
        {"PlantOutOfSight", "PlantOutOfSightText", &LC::PlantOutOfSight, &LC::PlantOutOfSightText, true},
    }};
    return fields;
}

void LanguageController::setLanguage(int32_t language) {
    // Check every array first: a language button that passes a number some array lacks must
    // not leave the screen half in one language and half in another.
    for (const LabelField& field : LabelFields()) {
        const std::vector<std::string>& texts = this->*field.textsField;
        // The negative test comes first, so the cast to size_t only sees numbers from 0 up. With
        // three texts, 0 to 2 pass and 3 throws. An empty array refuses every number, even when
        // its label is optional and absent, because this pass does not look at the labels.
        if (language < 0 || static_cast<size_t>(language) >= texts.size()) {
            throw std::out_of_range("LanguageController.setLanguage: language " + std::to_string(language) +
                                    " is outside " + field.texts + " (" + std::to_string(texts.size()) +
                                    " languages); the labels keep their texts");
        }
    }

    // The refusal of a bad number must stay above this line, since the changes from here on are
    // not undone.
    planeManager->SetEnabled(true);

    if ((language == 1 || language == 2) && resultText) {
        platform::Transform& t = resultText->GetTransform();
        const platform::Vector3 p = t.Position();
        // The shift is added to the current x, not to a remembered start: with -70, an x of 400
        // becomes 330, and 260 after a second such call. Language 0 does not move it back.
        const float shift = isInhouse ? kResultShiftInhouse : kResultShiftHome;
        // Only y is kept as it was; z is set to 0.
        t.SetPosition({p.x + shift, p.y, 0.0f});
    }

    for (const LabelField& field : LabelFields()) {
        platform::Ref<platform::TextLabel>& label = this->*field.labelField;
        if (field.optional && !label) {
            continue;
        }
        // The first pass measured this same array, so the unchecked index is in range here.
        label->SetText((this->*field.textsField)[static_cast<size_t>(language)]);
    }
}

void LanguageController::RegisterOperations() {
    platform::RegisterOperation<LanguageController>("setLanguage", &LanguageController::setLanguage);
}
