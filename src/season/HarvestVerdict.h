#pragma once

// The reward screen's verdict on the harvest: one of three lines, the one the season's average
// (the reward screen's (rain + sun) / 2) earns by the screen's own star bands:
//
//   no star or one   "a small harvest"      (small)
//   two stars        "a good harvest"       (good)
//   three stars      "an excellent harvest" (excellent)
//
// Sits on the verdict's object inside the reward screen; each frame it is active it shows the
// earned line and hides the other two (their texts come from the languages).

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "season/RewardController.h"

class HarvestVerdict : public platform::ComponentOf<HarvestVerdict> {
public:
    void OnFrame() override;

    // 0 small, 1 good, 2 excellent, for a season's average result.
    static int VerdictFor(float average);

    platform::Ref<RewardController> reward{"reward"};     // the screen whose results are judged
    platform::Ref<platform::SceneObject> small{"small"};  // each a label, shown alone
    platform::Ref<platform::SceneObject> good{"good"};
    platform::Ref<platform::SceneObject> excellent{"excellent"};
    int shown = -1;  // the line shown, 0..2; -1 before the first frame
};
