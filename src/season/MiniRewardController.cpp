/*
 * Turns the mini-game's result into tinted and then pulsing stars. Activation tints at once and
 * schedules the pulse; both steps count the stars afresh through CountStars, so the pulse follows
 * the result as it stands half a second later.
 */
#include "season/MiniRewardController.h"

#include "platform/Console.h"
#include "season/SeasonMath.h"

void MiniRewardController::OnBecameActive() {
    showReward();
    CallLater("doStarAnimation", 0.5f);
}

int MiniRewardController::CountStars() {
    if (!Stars().Complete()) {
        // Kept apart from 0, a valid count: showReward still tints and logs for 0 but returns on
        // -1.
        return -1;
    }
    platform::Console::Log("All stars are here");
    return season::EarnedStars(RainSunResult->GetResult(), thresholds);
}

void MiniRewardController::showReward() {
    const int earned = CountStars();
    if (earned < 0) {
        return;
    }
    Stars().Tint(earned, SuccessColor);
    platform::Console::Log(" #### " + season::FloatText(RainSunResult->GetResult()) + " #### ");
}

void MiniRewardController::doStarAnimation() {
    const int earned = CountStars();
    if (earned > 0) {
        Stars().Pulse(earned);
    }
}

void MiniRewardController::RegisterOperations() {
    platform::RegisterOperation<MiniRewardController>("showReward", &MiniRewardController::showReward);
    platform::RegisterOperation<MiniRewardController>("doStarAnimation",
                                                      &MiniRewardController::doStarAnimation);
}
