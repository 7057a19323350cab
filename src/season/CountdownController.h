#pragma once

// The countdown of one mini-game: the remaining whole seconds as text and a shrinking fill.
//
// It starts hidden (its object deactivates itself). The timeline presets its texts with
// setDuration while it is hidden; the scoring starts it with StartCountdown, which shows it.
// It then counts frame time down and stops by itself once the time is no longer positive:
// "timer over!", the text goes empty and the time returns to the full duration. It stays
// visible; the game's UI group around it hides it.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

class CountdownController : public platform::ComponentOf<CountdownController> {
public:
    // Registers Instance, mTime <- mCountdownTime, deactivates its own object.
    void OnBeforeFirstFrame() override;
    // One step of the count while it runs.
    void OnFrame() override;

    // mCountdownTime <- duration; the text shows it in whole seconds; the fill is full.
    void setDuration(float duration);
    // Shows the countdown and runs it from `duration` seconds.
    void StartCountdown(float duration);
    // Stops counting and cancels any pending "Count".
    void StopCountdown();
    bool isTimerOver() const { return mTimerOver; }
    float Scale(float OldMin, float OldMax, float NewMin, float NewMax, float OldValue) const;

    static void RegisterOperations();

    float mCountdownTime = 10.0f;                                       // seconds; the full duration
    platform::Ref<platform::UiImage> mTimeIndicator{"mTimeIndicator"};  // designer; fill = remaining share
    platform::Ref<platform::TextLabel> mTimeText{"mTimeText"};          // designer; remaining whole seconds
    float mTime = 0.0f;                                                 // seconds remaining
    bool mTimerOver = false;                                            // reached 0 once; never cleared
    bool mTimerRunning = false;                                         // the countdown runs

    // The first countdown that started (a destroyed one counts as none); nothing reads it.
    static inline platform::Ref<CountdownController> Instance{"Instance"};

private:
    void Count();
};
