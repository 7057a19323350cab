// The onboarding's pieces on one small scene: the language panel hides the season UI and
// opens the move-device hint; the first tracked plane turns it into tap-to-place once; the
// placement opens timeline, grow button and start tutorial once and keeps the grow button up;
// the scan-marker panel swaps plane detection for image tracking, and its return button
// leaves the plane placement disabled.

#include <gtest/gtest.h>

#include "PanelClips.h"
#include "PlacementFixture.h"
#include "placement/ARImageTrackerController.h"
#include "placement/DownloadMarkerController.h"
#include "placement/LanguageSelectorController.h"
#include "placement/MoveDeviceController.h"
#include "placement/PlaceOnPlane.h"
#include "placement/ScanMarkerController.h"
#include "placement/UIManager.h"
#include "platform/services/Browser.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/Shell.h"

namespace placement_test {
namespace {

using season_test::MakePanel;

// The canvas group is there so that a test can tell hidden by alpha from hidden by inactivity,
// since the grow button goes through both.
platform::SceneObject* Faded(const char* name, float alpha, bool active) {
    platform::SceneObject* object = platform::CreateObject(name);
    object->AddComponent<platform::CanvasGroup>()->SetAlpha(alpha);
    object->SetActive(active);
    return object;
}

// The flag drops as soon as a panel is told to hide, while its object stays active until the hide
// clip has run, so the tests check the two separately. The panel must carry an Animator, because
// the result is dereferenced unchecked.
bool ShowFlag(const platform::SceneObject& panel) {
    return panel.GetComponent<platform::Animator>()->GetBool("show");
}

// Several controllers act on the same few objects here, so the constructor wires all of them
// before anything comes alive. Each test then drives one controller and reads the effect on the
// shared objects.
class OnboardingTest : public PlacementFixture {
protected:
    OnboardingTest() {
        planes->SetEnabled(false);  // the scene starts with both kinds of tracking off
        images->SetEnabled(false);
        timeline = Faded("Timeline", 1.0f, true);
        growButton = Faded("GrowButton", 1.0f, true);
        tutorial = &MakePanel<TutorialStartController>("TutorialStart", nullptr, false)->Object();
        scanButton = platform::CreateObject("ScanMarkerButton");
        scanButton->SetActive(false);
        returnButton = platform::CreateObject("ReturnButton");
        returnButton->SetActive(false);

        moveDevice = platform::CreateObject("MoveDevice");
        moveDevice->SetActive(false);
        // The hint carries the scan-marker button with it: opening the hint shows the button and
        // closing it takes the button away.
        moveDevice->AddComponent<MoveDeviceController>()->scan_marker_button = scanButton;
        moveDeviceText = platform::CreateObject("MoveDeviceText", &moveDevice->GetTransform());
        tapToPlace = platform::CreateObject("TapToPlace", &moveDevice->GetTransform());
        tapToPlaceText = platform::CreateObject("TapToPlaceText", &tapToPlace->GetTransform());
        // It starts inactive, so finding it active later proves that the switch to tap-to-place
        // has happened.
        tapToPlaceText->SetActive(false);

        // The session origin is still inactive at this point, so the component is created only in
        // Activate(), once its template and companions are set.
        place = originObject->AddComponent<PlaceOnPlane>();
        place->SetPlacedTemplate(plantObject);
        place->arPlanePointer = indicator;
        place->Rain = rain;
        place->Clouds = clouds;
        place->ParticleForceField = forceField;

        scanMarker = MakePanel<ScanMarkerController>("ScanMarker", nullptr, false);
        scanMarker->trackedImageManager = images;
        scanMarker->planeManager = planes;
        scanMarker->planeDetectionController = planeSwitch;
        scanMarker->placeOnPlane = place;
        scanMarker->MoveDevice = moveDevice;
        scanMarker->timeline = timeline;
        scanMarker->growButton = growButton;
        scanMarker->placeIndicator = indicator;
        scanMarker->placeObjectButton = returnButton;

        languages = MakePanel<LanguageSelectorController>("Languages", nullptr, false);
        languages->growButton = growButton;
        languages->timeline = timeline;
        languages->placeOnPlane = place;
        languages->MoveDevice = moveDevice;
        // The in-house path opens this panel straight from the language panel, without the
        // move-device hint.
        languages->ScanMarker = &scanMarker->Object();

        platform::SceneObject* uiObject = platform::CreateObject("UI");
        uiObject->SetActive(false);  // it subscribes when it becomes active, with its wiring done
        ui = uiObject->AddComponent<UIManager>();
        ui->cameraManager = cameraManager;
        ui->Timeline = timeline;
        ui->GrowButton = growButton;
        ui->tutorialStart = tutorial;
        ui->scan_marker_btn = scanButton;
        ui->tapToPlace = tapToPlace;
        ui->moveDeviceText = moveDeviceText;
        ui->tapToPlaceText = tapToPlaceText;
        ui->planeManager = planes;

        // The order matters: placement comes alive first, then the UI, and the language panel
        // last, so that its opening acts on a scene that is already running. The step then
        // completes the first frame before a test looks.
        Activate();
        uiObject->SetActive(true);
        languages->Object().SetActive(true);
        engine.Step();
    }
    // The event is static and outlives the fixture. Without clearing it, a later test could call
    // into a UIManager that is already gone.
    ~OnboardingTest() override { PlaceOnPlane::onPlacedObject.Clear(); }

    // The language button at home: setLanguage switches detection on, the binding calls hide(true).
    void ChooseLanguageAtHome() {
        planes->SetEnabled(true);
        languages->CallOperation("hide", true);
        // One frame is enough to open the hint, but the language panel's hide clip is not over
        // yet. Tests that need the panel gone must run more frames.
        engine.Step();
    }

    // These pointers have no initialisers, so each must be assigned in the constructor before it
    // is used in the wiring.
    platform::SceneObject *timeline, *growButton, *tutorial, *scanButton, *returnButton, *moveDevice,
        *moveDeviceText, *tapToPlace, *tapToPlaceText;
    PlaceOnPlane* place = nullptr;
    ScanMarkerController* scanMarker = nullptr;
    LanguageSelectorController* languages = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(OnboardingTest, TheLanguagePanelHidesTheSeasonUiAndOpensTheMoveDeviceHint) {
    EXPECT_TRUE(ShowFlag(languages->Object()));
    EXPECT_FALSE(timeline->ActiveSelf());
    EXPECT_FALSE(growButton->ActiveSelf());
    // While the panel is up the button is both inactive and transparent. Choosing a language
    // restores only the alpha, so activating the object later is enough to make it visible.
    EXPECT_FLOAT_EQ(growButton->GetComponent<platform::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_FALSE(place->movingEnabled);

    ChooseLanguageAtHome();
    EXPECT_FALSE(ShowFlag(languages->Object()));
    EXPECT_TRUE(moveDevice->ActiveSelf());
    EXPECT_TRUE(scanButton->ActiveSelf()) << "the scan-marker button comes with the hint";
    EXPECT_TRUE(console.Contains("ENABLED!!!"));
    EXPECT_FALSE(growButton->ActiveSelf());
    EXPECT_FLOAT_EQ(growButton->GetComponent<platform::CanvasGroup>()->Alpha(), 1.0f);

    engine.RunFrames(20);  // the hide clip ends
    EXPECT_FALSE(languages->Object().ActiveSelf());
    EXPECT_TRUE(place->movingEnabled);
}

TEST_F(OnboardingTest, TheFirstPlaneTurnsTheHintIntoTapToPlaceOnce) {
    ChooseLanguageAtHome();
    engine.RunFrames(3);
    EXPECT_TRUE(moveDeviceText->ActiveSelf()) << "no plane yet";
    TrackFloor();
    // Two steps are needed: in the first, the camera frame still sees no plane although the floor
    // has just been reported, and the second finds it.
    engine.Step();  // the camera frame comes before the planes of the frame
    EXPECT_TRUE(moveDeviceText->ActiveSelf());
    engine.Step();
    EXPECT_FALSE(moveDeviceText->ActiveSelf());
    EXPECT_TRUE(tapToPlaceText->ActiveSelf());
    EXPECT_TRUE(ui->ShowingTapToPlace());
    // Only the object is switched off, not the UI's own state. A switch repeated every frame would
    // turn the text on again within the next three frames.
    tapToPlaceText->SetActive(false);  // whoever hides the hint, the switch does not come again
    engine.RunFrames(3);
    EXPECT_FALSE(tapToPlaceText->ActiveSelf()) << "the hint switched to tap-to-place a second time";

    provider.planes.clear();
    engine.RunFrames(3);
    EXPECT_FALSE(moveDeviceText->ActiveSelf()) << "losing the planes does not bring the hint back";
}

TEST_F(OnboardingTest, PlacingOpensTheSeasonUiOnceAndKeepsTheGrowButtonUp) {
    ChooseLanguageAtHome();
    TrackFloor();
    engine.Step();
    // The tap lies in the placing area: the limit is 80 % of 2340, which is 1872, and 900 is below
    // it. Tap() itself runs the placing frame, which does not raise the event yet.
    Tap({540.0f, 900.0f});
    engine.Step();  // the first placed frame raises onPlacedObject
    EXPECT_FALSE(tapToPlace->ActiveSelf());
    EXPECT_FALSE(scanButton->ActiveSelf());
    EXPECT_TRUE(timeline->ActiveSelf());
    EXPECT_TRUE(growButton->ActiveSelf());
    EXPECT_TRUE(tutorial->ActiveSelf());
    EXPECT_FALSE(planes->Enabled());

    // The season hides the timeline, the grow button and the tutorial; the event keeps coming.
    timeline->SetActive(false);
    growButton->SetActive(false);
    tutorial->SetActive(false);
    // The event comes again in each of these frames, so anything not guarded to open once would
    // reappear.
    engine.RunFrames(3);
    EXPECT_FALSE(timeline->ActiveSelf()) << "the timeline is opened once";
    EXPECT_TRUE(growButton->ActiveSelf()) << "the grow button is brought back";
    EXPECT_FALSE(tutorial->ActiveSelf()) << "the start tutorial opens once per run";
}

TEST_F(OnboardingTest, TheScanMarkerPanelSwapsPlanesForTheMarkerAndItsReturnButtonLeavesPlacementOff) {
    ChooseLanguageAtHome();
    // The floor is tracked first so that the loop over the planes below has something to check;
    // with no planes it would pass without testing anything.
    TrackFloor();
    engine.Step();
    // No frame runs between this and the checks, so the whole swap has to happen while the panel
    // is being activated.
    scanMarker->Object().SetActive(true);  // the scan-marker button's binding
    EXPECT_TRUE(returnButton->ActiveSelf());
    EXPECT_TRUE(images->Enabled());
    EXPECT_TRUE(console.Contains("Image tracking is enabled: True"));
    EXPECT_FALSE(planes->Enabled());
    for (platform::ARPlane* plane : planes->Trackables()) EXPECT_FALSE(plane->Object().ActiveSelf());
    EXPECT_FALSE(place->Enabled());
    EXPECT_FALSE(moveDevice->ActiveSelf());
    EXPECT_FALSE(indicator->ActiveSelf());
    EXPECT_FALSE(scanButton->ActiveSelf()) << "it goes with the move-device hint";

    engine.RunFrames(20);  // the panel is up
    scanMarker->CallOperation("onPlaceObjectButton");
    EXPECT_FALSE(ShowFlag(scanMarker->Object()));
    // Tracking is swapped back at once, whereas the panel and its return button go only when the
    // hide clip has ended.
    EXPECT_TRUE(planes->Enabled());
    EXPECT_FALSE(images->Enabled());
    engine.RunFrames(20);  // the hide clip
    EXPECT_FALSE(scanMarker->Object().ActiveSelf());
    EXPECT_FALSE(returnButton->ActiveSelf());
    EXPECT_FALSE(place->Enabled()) << "the return button alone does not bring the plane placement back";
    // The floor is still reported and detection is on, so this tap would place the plant if the
    // component were enabled.
    Tap({540.0f, 900.0f});
    EXPECT_FALSE(place->IsPlaced());
}

TEST_F(OnboardingTest, InHouseTheScanMarkerPanelOffersNoReturnButton) {
    // This must be set before the next operation, which opens the panel and thereby decides about
    // the return button.
    scanMarker->isInhouse = true;
    // Detection is switched on first, so that finding it off at the end shows that the panel did
    // it.
    planes->SetEnabled(true);
    languages->CallOperation("hideAndStartInhouse", true);
    EXPECT_TRUE(scanMarker->Object().ActiveSelf());
    EXPECT_FALSE(moveDevice->ActiveSelf());
    EXPECT_FALSE(returnButton->ActiveSelf());
    EXPECT_TRUE(images->Enabled());
    EXPECT_FALSE(planes->Enabled());
}

TEST(DownloadMarker, OpensTheConfiguredAddress) {
    platform::Engine engine;
    platform::RecordingUrlOpener opener;
    platform::UrlOpener* previous = platform::Browser::SetOpener(&opener);
    auto* download = platform::CreateObject("Download")->AddComponent<DownloadMarkerController>();
    download->markerAddress = "file:///usr/share/coffee/marker.pdf";
    download->CallOperation("DownloadMarker");
    // The opener is a local object behind a global setting, so the previous one goes back before
    // the assertion, which would leave the test early on failure.
    platform::Browser::SetOpener(previous);
    // The size is asserted, not just expected, because reading the first entry of an empty list
    // would be undefined.
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], "file:///usr/share/coffee/marker.pdf");
}

}  // namespace
}  // namespace placement_test
