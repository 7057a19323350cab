/*
 * Counts frame time down and mirrors it in a text and a fill. StartCountdown activates the object
 * and sets the running flag; OnFrame then calls Count until the time runs out or StopCountdown
 * clears the flag.
 */
#include "season/CountdownController.h"

#include "platform/Console.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "season/SeasonMath.h"

void CountdownController::OnBeforeFirstFrame() {
    if (!Instance) {
        Instance = this;
    }
    mTime = mCountdownTime;
    Object().SetActive(false);
}

void CountdownController::OnFrame() {
    if (mTimerRunning) {
        Count();
    }
}

void CountdownController::Count() {
    // Tested before subtracting, so the end comes one call after the time crosses zero: 0.01 s
    // left minus a 0.02 s frame gives -0.01, and the next call finishes.
    if (mTime <= 0.0f) {
        mTimerOver = true;
        mTimerRunning = false;
        platform::Console::Log("timer over!");
        mTime = mCountdownTime;
        mTimeText->SetText("");
        return;
    }
    mTime -= platform::Time::DeltaTime();
    mTimeText->SetText(season::WholeText(mTime));
    // The share is of mCountdownTime, not of StartCountdown's duration: 5 s started against 10
    // begins half full.
    mTimeIndicator->SetFillAmount(mTime / mCountdownTime);
}

void CountdownController::setDuration(float duration) {
    mCountdownTime = duration;
    mTimeText->SetText(season::WholeText(duration));
    mTimeIndicator->SetFillAmount(1.0f);
}

void CountdownController::StartCountdown(float duration) {
    Object().SetActive(true);
    mTime = duration;
    mTimerRunning = true;
}

void CountdownController::StopCountdown() {
    mTimerRunning = false;
    CancelCallLater("Count");
}

float CountdownController::Scale(float OldMin, float OldMax, float NewMin, float NewMax,
                                 float OldValue) const {
    return season::Scale(OldMin, OldMax, NewMin, NewMax, OldValue);
}

void CountdownController::RegisterOperations() {
    platform::RegisterOperation<CountdownController>("Count", &CountdownController::Count);
    platform::RegisterOperation<CountdownController>("StopCountdown", &CountdownController::StopCountdown);
}
