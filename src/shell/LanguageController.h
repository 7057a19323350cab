#pragma once

// The languages of the game. Every localised label has an array of texts, one entry per
// language (0 = English, the order of assets/texts.json); setLanguage writes the chosen entry
// into every label at once, also into labels on panels that are not shown yet. The language
// buttons of the language panel call it, and choosing a language is also what switches plane
// detection on: the AR part of the onboarding starts here.
//
// Nothing is stored: a new scene start shows the texts the scene was built with until a
// language is chosen again.
//
// A language number that some array does not cover is a fault of the scene data: setLanguage
// refuses it with std::out_of_range naming the number and the array, before it changes
// anything (the labels keep their texts, plane detection and the result text stay as they
// were). Arrays of different lengths are refused when the texts are loaded (app/).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ar/ARPlaneManager.h"
#include "platform/ui/TextLabel.h"

class LanguageController : public platform::ComponentOf<LanguageController> {
public:
    // Applies language `language` (from 0): plane detection on, the result text shifted for
    // languages 1 and 2, then every label of LabelFields() in order. Out of range:
    // std::out_of_range, nothing changed.
    void setLanguage(int32_t language);

    static void RegisterOperations();

    // How far the result text moves for languages 1 and 2, whose result text is wider (canvas
    // units: pixels on the screen-space canvas). Every such call moves it again.
    static constexpr float kResultShiftInhouse = -130.0f;
    static constexpr float kResultShiftHome = -70.0f;

    bool isInhouse = false;                                                // scene data; in-house variant
    platform::Ref<platform::ARPlaneManager> planeManager{"planeManager"};  // enabled by setLanguage
    platform::Ref<platform::SceneObject> resultText{"resultText"};  // optional; final reward's result text

    // ---- The localised labels and their texts, in the order setLanguage writes them.
    platform::Ref<platform::TextLabel> MoveDevice{"MoveDevice"};
    std::vector<std::string> MoveDeviceText;
    platform::Ref<platform::TextLabel> TapToPlace{"TapToPlace"};
    std::vector<std::string> TapToPlaceText;
    platform::Ref<platform::TextLabel> ScanMarker1{"ScanMarker1"};
    std::vector<std::string> ScanMarker1Text;
    platform::Ref<platform::TextLabel> ScanMarkerTutorial{"ScanMarkerTutorial"};  // optional
    std::vector<std::string> ScanMarkerTutorialText;
    platform::Ref<platform::TextLabel> DownloadMarker{"DownloadMarker"};  // optional
    std::vector<std::string> DownloadMarkerText;
    platform::Ref<platform::TextLabel> NoMarker{"NoMarker"};
    std::vector<std::string> NoMarkerText;
    platform::Ref<platform::TextLabel> Tutorial{"Tutorial"};
    std::vector<std::string> TutorialText;
    platform::Ref<platform::TextLabel> Teaser1{"Teaser1"};
    std::vector<std::string> Teaser1Text;
    platform::Ref<platform::TextLabel> TutorialRain{"TutorialRain"};
    std::vector<std::string> TutorialRainText;
    platform::Ref<platform::TextLabel> Teaser2{"Teaser2"};
    std::vector<std::string> Teaser2Test;  // sic: the name designers know
    platform::Ref<platform::TextLabel> RewardGame1{"RewardGame1"};
    std::vector<std::string> RewardGame1Text;
    platform::Ref<platform::TextLabel> Teaser3{"Teaser3"};
    std::vector<std::string> Teaser3Text;
    platform::Ref<platform::TextLabel> Teaser4{"Teaser4"};
    std::vector<std::string> Teaser4Text;
    platform::Ref<platform::TextLabel> TutorialSun{"TutorialSun"};
    std::vector<std::string> TutorialSunText;
    platform::Ref<platform::TextLabel> RewardGame2{"RewardGame2"};
    std::vector<std::string> RewardGame2Text;
    platform::Ref<platform::TextLabel> Teaser5{"Teaser5"};
    std::vector<std::string> Teaser5Text;
    platform::Ref<platform::TextLabel> Reward1{"Reward1"};
    std::vector<std::string> RewardText1;
    platform::Ref<platform::TextLabel> Reward2{"Reward2"};
    std::vector<std::string> RewardText2;
    platform::Ref<platform::TextLabel> Reward3{"Reward3"};
    std::vector<std::string> RewardText3;
    platform::Ref<platform::TextLabel> Reward4{"Reward4"};
    std::vector<std::string> RewardText4;
    platform::Ref<platform::TextLabel> Reward5{"Reward5"};
    std::vector<std::string> RewardText5;
    platform::Ref<platform::TextLabel> Reward6{"Reward6"};
    std::vector<std::string> RewardText6;
    platform::Ref<platform::TextLabel> ButtonRestart{"ButtonRestart"};
    std::vector<std::string> ButtonRestartText;
    platform::Ref<platform::TextLabel> ButtonExplore{"ButtonExplore"};
    std::vector<std::string> ButtonExploreText;
    platform::Ref<platform::TextLabel> Month{"Month"};
    std::vector<std::string> MonthText;
    // The captions beside the onboarding's two icon buttons (a bare icon was taken for a broken
    // glyph); optional, last, so the season's labels keep their order.
    platform::Ref<platform::TextLabel> ScanMarkerButton{"ScanMarkerButton"};
    std::vector<std::string> ScanMarkerButtonText;
    platform::Ref<platform::TextLabel> ReturnButton{"ReturnButton"};
    std::vector<std::string> ReturnButtonText;
    // The tap scene's own labels (optional, last; the other scenes have none of them): its
    // tutorial, its sun game's hint, the weather switch's three captions, the plant's tag and
    // the line shown while the plant is out of sight.
    platform::Ref<platform::TextLabel> TapTutorial{"TapTutorial"};
    std::vector<std::string> TapTutorialText;
    platform::Ref<platform::TextLabel> TutorialSunTap{"TutorialSunTap"};
    std::vector<std::string> TutorialSunTapText;
    platform::Ref<platform::TextLabel> SunSwitchSun{"SunSwitchSun"};
    std::vector<std::string> SunSwitchSunText;
    platform::Ref<platform::TextLabel> SunSwitchSunCloud{"SunSwitchSunCloud"};
    std::vector<std::string> SunSwitchSunCloudText;
    platform::Ref<platform::TextLabel> SunSwitchCloud{"SunSwitchCloud"};
    std::vector<std::string> SunSwitchCloudText;
    platform::Ref<platform::TextLabel> PlantTag{"PlantTag"};
    std::vector<std::string> PlantTagText;
    platform::Ref<platform::TextLabel> PlantOutOfSight{"PlantOutOfSight"};
    std::vector<std::string> PlantOutOfSightText;

    // One label and its texts: the table that setLanguage, the texts loader and the tests share,
    // so a label cannot be written in one place and forgotten in another.
    struct LabelField {
        const char* label;  // the label field's name
        const char* texts;  // the text array's name (the key in assets/texts.json)
        platform::Ref<platform::TextLabel> LanguageController::*labelField;
        std::vector<std::string> LanguageController::*textsField;
        bool optional;  // a missing label is skipped
    };
    static constexpr size_t kLabelCount = 34;
    static const std::array<LabelField, kLabelCount>& LabelFields();
};
