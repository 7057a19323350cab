/*
 * Turns the two mini-game results into the panel's figures and stars along two separate paths.
 * OnBecameActive stores both results and writes the labels at each activation; the star pass
 * starts in OnBeforeFirstFrame and reads the games again through Average. HitTest serves both ends
 * of the panel's life, blocking plant movement on activation and releasing it after the hide clip.
 */
#include "season/RewardController.h"

#include "platform/Console.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "season/SeasonMath.h"
#include "shell/PanelProtocol.h"

HitTestAddsObject* RewardController::HitTest() {
    if (!tapAddsObject) return nullptr;
    // Looked up here as well, since an activation can need it before OnBeforeFirstFrame has run.
    if (!hitTestController) hitTestController = tapAddsObject->GetComponent<HitTestAddsObject>();
    return hitTestController.Get();
}

void RewardController::OnBeforeFirstFrame() {
    if (tapAddsObject) hitTestController = tapAddsObject->GetComponent<HitTestAddsObject>();
    if (Stars().Complete()) {
        showReward();
        CallLater("doStarAnimation", 0.5f);
    }
}

void RewardController::OnBecameActive() {
    if (imageTracker && imageTracker->Enabled()) {
        imageTracker->SetEnabled(false);
    }
    if (Rain && Sun) {
        resultRain = Rain->GetResult();
        resultSun = Sun->GetResult();
        const float r = (resultSun + resultRain) * 0.5f;
        // Results 0.75 and 0.5 give r = 0.625 and 312.5 grams, shown as "312"; cups come from the
        // unrounded grams, 31.25, shown as "31".
        const float grams = r * 500.0f;
        const std::string gramsText = season::WholeText(grams);
        const std::string cupsText = season::WholeText(grams / 10.0f);
        platform::Console::Log("RESULT (%): " + season::FloatText(r));
        platform::Console::Log("RESULT (gramm): " + gramsText);
        platform::Console::Log("RESULT (cups): " + cupsText);
        resultGramm->SetText(gramsText);
        resultCoffeeCups->SetText(cupsText);
    }
    if (timeline && timeline->ActiveSelf()) {
        panel::Hide(*timeline);
    }
    panel::Show(Object());
    if (growButton) {
        panel::CanvasGroupOf(*growButton).SetAlpha(0.0f);
    }
    if (HitTestAddsObject* hitTest = HitTest()) hitTest->movingEnabled = false;
}

float RewardController::Average() const { return (Rain->GetResult() + Sun->GetResult()) * 0.5f; }

int RewardController::CountStars() {
    if (!Stars().Complete()) {
        // -1 marks an incomplete row, as distinct from 0, a full row with nothing earned.
        return -1;
    }
    platform::Console::Log("All stars are here");
    return season::EarnedStars(Average(), thresholds);
}

void RewardController::showReward() {
    const int earned = CountStars();
    if (earned < 0) {
        return;
    }
    Stars().Tint(earned, SuccessColor);
    platform::Console::Log(" #### " + season::FloatText(Average()) + " #### ");
}

void RewardController::doStarAnimation() {
    const int earned = CountStars();
    // Skips both the incomplete row (-1) and a result that earned nothing.
    if (earned > 0) {
        Stars().Pulse(earned);
    }
}

void RewardController::OnHideAnimationDone() {
    panel::FinishHide(Object());
    if (HitTestAddsObject* hitTest = HitTest()) hitTest->movingEnabled = true;
}

float RewardController::Scale(float OldMin, float OldMax, float NewMin, float NewMax, float OldValue) const {
    return season::Scale(OldMin, OldMax, NewMin, NewMax, OldValue);
}

void RewardController::RegisterOperations() {
    using T = RewardController;
    platform::RegisterOperation<T>("showReward", &T::showReward);
    // OnBeforeFirstFrame passes this name to CallLater as text, so both spellings must stay equal.
    platform::RegisterOperation<T>("doStarAnimation", &T::doStarAnimation);
    platform::RegisterOperation<T>("OnHideAnimationDone", &T::OnHideAnimationDone);
}
