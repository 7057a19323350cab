#pragma once

// The small reward after each mini-game: one to three stars for that game's result
// (above 0.625, 0.75, 0.875). Every activation tints the earned stars and pulses them half a
// second later. The panel's own show and hide follow the panel protocol through the
// AppearDisappearController beside it.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/math/Color.h"
#include "season/GameLogicController.h"
#include "season/StarRow.h"

class MiniRewardController : public platform::ComponentOf<MiniRewardController> {
public:
    // showReward, then "doStarAnimation" after 0.5 seconds.
    void OnBecameActive() override;

    // Tints the earned stars (all three stars must be set, else nothing happens).
    void showReward();
    // Pulses the earned stars.
    void doStarAnimation();

    static void RegisterOperations();

    static constexpr season::StarThresholds thresholds{0.625f, 0.75f, 0.875f};

    // The stars the panel shows earned (tinted), 0 to 3.
    int ShownStars() { return Stars().Tinted(SuccessColor); }
    platform::Ref<platform::SceneObject> star1{"star1"};  // designer; image and animator each
    platform::Ref<platform::SceneObject> star2{"star2"};
    platform::Ref<platform::SceneObject> star3{"star3"};
    platform::Ref<GameLogicController> RainSunResult{"RainSunResult"};  // designer; the game rewarded
    platform::Color SuccessColor = platform::Color32{215, 175, 98, 255}.ToColor();  // an earned star's tint

private:
    // The stars earned now, after the log line; -1 when a star is missing.
    int CountStars();
    season::StarRow Stars() { return {{&star1, &star2, &star3}}; }
};
