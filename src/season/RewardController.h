#pragma once

// The final reward screen, opened by the timeline when the plant has finished growing.
//
// Each activation averages the two mini-games, r = (rain + sun) / 2, shows the harvest
// (r x 500 grams, grams / 10 cups, halves to even), hides the timeline and the grow button
// and shows itself ("show" <- true). The first time only, before its first frame, it also
// tints one to three stars (above 0.5, 0.666, 0.833) and pulses them half a second later:
// coming back from explore mode rewrites the figures but leaves the stars as they were.
// Its hide clip ends with OnHideAnimationDone.
//
// It also switches image tracking off for good (imageTracker), and while it is shown the plant
// cannot be moved by touch: the hit-test placement on tapAddsObject is switched off at each
// activation and on again when the hide clip has ended.

#include "placement/HitTestAddsObject.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ar/ARTrackedImageManager.h"
#include "platform/math/Color.h"
#include "platform/ui/TextLabel.h"
#include "season/GameLogicController.h"
#include "season/StarRow.h"

class RewardController : public platform::ComponentOf<RewardController> {
public:
    // Tints the stars and schedules their pulse, once.
    void OnBeforeFirstFrame() override;
    // Fills the figures, hides the timeline and the grow button, shows itself.
    void OnBecameActive() override;

    void showReward();
    void doStarAnimation();
    // The hide clip's end: alpha 0, then deactivate.
    void OnHideAnimationDone();
    float Scale(float OldMin, float OldMax, float NewMin, float NewMax, float OldValue) const;

    static void RegisterOperations();

    static constexpr season::StarThresholds thresholds{0.5f, 0.666f, 0.833f};

    // ---- Designer-set (optional ones are tested before use).
    platform::Ref<platform::SceneObject> growButton{"growButton"};  // optional; with a canvas group
    platform::Ref<platform::SceneObject> timeline{"timeline"};      // optional; hidden when shown
    platform::Ref<platform::SceneObject> tapAddsObject{
        "tapAddsObject"};  // optional; carries the hit-test placement blocked while shown
    platform::Ref<platform::ARTrackedImageManager> imageTracker{
        "imageTracker"};                                            // optional; switched off when shown
    platform::Ref<GameLogicController> Rain{"Rain"};                // optional; the rain game's result
    platform::Ref<GameLogicController> Sun{"Sun"};                  // optional; the sun game's result
    platform::Ref<platform::TextLabel> resultGramm{"resultGramm"};  // harvest in grams
    platform::Ref<platform::TextLabel> resultCoffeeCups{"resultCoffeeCups"};  // harvest in cups
    // The stars the panel shows earned (tinted), 0 to 3.
    int ShownStars() { return Stars().Tinted(SuccessColor); }
    platform::Ref<platform::SceneObject> star1{"star1"};  // image and animator each
    platform::Ref<platform::SceneObject> star2{"star2"};
    platform::Ref<platform::SceneObject> star3{"star3"};
    platform::Color SuccessColor = platform::Color32{215, 175, 98, 255}.ToColor();  // an earned star's tint

    // ---- Run time.
    float resultRain = 0.0f;  // -1..1, the rain game's result, taken at each activation
    float resultSun = 0.0f;   // -1..1, the sun game's result, taken at each activation
    platform::Ref<HitTestAddsObject> hitTestController{
        "hitTestController"};  // looked up from tapAddsObject before the first frame (or at need)

private:
    // hitTestController, looked up from tapAddsObject if not yet; none without tapAddsObject.
    HitTestAddsObject* HitTest();
    float Average() const;
    int CountStars();
    season::StarRow Stars() { return {{&star1, &star2, &star3}}; }
};
