/*
 * Turns the reward screen's two results into a verdict and switches the three line objects to
 * match.
 */
#include "season/HarvestVerdict.h"

int HarvestVerdict::VerdictFor(float average) {
    const int stars = season::EarnedStars(average, RewardController::thresholds);
    return stars <= 1 ? 0 : stars - 1;
}

void HarvestVerdict::OnFrame() {
    shown = VerdictFor((reward->resultRain + reward->resultSun) * 0.5f);
    platform::Ref<platform::SceneObject>* lines[3] = {&small, &good, &excellent};
    for (int i = 0; i < 3; ++i) {
        platform::SceneObject& line = **lines[i];
        if (line.ActiveSelf() != (i == shown)) line.SetActive(i == shown);
    }
}
