/*
 * Keeps the times of recent frames in a ring and turns them into text on a canvas. BeginFrame
 * notes the frame's length and starts a stopwatch, EndFrame stops it, and both numbers go through
 * AddFrame into the ring and, while the overlay is shown, into running totals that Toggle logs on
 * hiding. The canvas can vanish with its scene, so root_ and label_ are looked up afresh at each
 * use and Build makes them again.
 */
#include "app/tools/FrameRateOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/Console.h"
#include "platform/Scene.h"
#include "platform/ui/Ui.h"

namespace app {

// ============================================================================================
// [SECTION] The last frames
// ============================================================================================

void FrameTimes::Add(float frameSeconds, float busySeconds) {
    // Until the ring is full, next_ equals count_, so the entries in use are 0 to count_ - 1;
    // afterwards all 30 are. The figures below can therefore start at index 0 without knowing
    // next_: the 31st frame overwrites entry 0, and neither a sum nor an extreme depends on the
    // order.
    frame_[next_] = frameSeconds;
    busy_[next_] = busySeconds;
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

float FrameTimes::MeanSeconds() const {
    if (count_ == 0) return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < count_; ++i) sum += frame_[i];
    return sum / static_cast<float>(count_);
}

float FrameTimes::MinSeconds() const {
    if (count_ == 0) return 0.0f;
    // Stops at count_, since the entries not yet written are 0 and would win as the minimum.
    return *std::min_element(frame_.begin(), frame_.begin() + count_);
}

float FrameTimes::MaxSeconds() const {
    if (count_ == 0) return 0.0f;
    return *std::max_element(frame_.begin(), frame_.begin() + count_);
}

float FrameTimes::MeanBusySeconds() const {
    if (count_ == 0) return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < count_; ++i) sum += busy_[i];
    return sum / static_cast<float>(count_);
}

std::string FrameRateText(const FrameTimes& times) {
    const float mean = times.MeanSeconds();
    // The mean is checked as well because 1 / mean follows: frames added with 0 seconds give
    // dashes, not a division by zero. A mean of 0.02 s reads "50.0 fps  20.0 ms".
    if (times.Count() == 0 || mean <= 0.0f) return "- fps  - ms\nmin -  max - ms\nbusy - ms";
    char text[160];
    std::snprintf(text, sizeof text, "%.1f fps  %.1f ms\nmin %.1f  max %.1f ms\nbusy %.1f ms", 1.0f / mean,
                  mean * 1000.0f, times.MinSeconds() * 1000.0f, times.MaxSeconds() * 1000.0f,
                  times.MeanBusySeconds() * 1000.0f);
    return text;
}

// ============================================================================================
// [SECTION] The overlay
// ============================================================================================

void FrameRateOverlay::BeginFrame(float frameSeconds) {
    if (!root_.Get()) Build();
    pendingFrame_ = frameSeconds;
    // Taken after Build, so making the canvas does not count as busy time.
    frameStart_ = std::chrono::steady_clock::now();
    frameOpen_ = true;
}

void FrameRateOverlay::EndFrame() {
    // An EndFrame without a BeginFrame, or a second one in a row, adds nothing.
    if (!frameOpen_) return;
    frameOpen_ = false;
    const std::chrono::duration<float> busy = std::chrono::steady_clock::now() - frameStart_;
    AddFrame(pendingFrame_, busy.count());
}

void FrameRateOverlay::AddFrame(float frameSeconds, float busySeconds) {
    // The ring is fed while hidden too, so there are figures the moment the overlay is shown; the
    // totals below cover the shown time alone.
    times_.Add(frameSeconds, busySeconds);
    if (shown_) {
        ++shownFrames_;
        shownSeconds_ += frameSeconds;
        shownBusySeconds_ += busySeconds;
    }
    sinceRefresh_ += frameSeconds;
    // Refresh sets the sum back to 0: with frames of 17 ms the text changes at the 15th (0.255 s).
    if (shown_ && sinceRefresh_ >= kRefreshSeconds) Refresh();
}

void FrameRateOverlay::Toggle() {
    shown_ = !shown_;
    // After a scene reload F may come before the next BeginFrame, when there is no canvas yet.
    if (!root_.Get()) Build();
    root_.Get()->SetActive(shown_);
    if (shown_) {
        shownFrames_ = 0;
        shownSeconds_ = shownBusySeconds_ = 0.0;
        Refresh();
        return;
    }
    // Hidden again: the last figures and the mean over the whole time shown stay on the
    // console, for a script that measures a phase of the game between two presses of F.
    std::string line = "frame rate: ";
    for (char c : FrameRateText(times_)) line += c == '\n' ? std::string(", ") : std::string(1, c);
    // Both are divisors below, and both are still 0 when the overlay is hidden before a frame was
    // added.
    if (shownFrames_ > 0 && shownSeconds_ > 0.0) {
        char whole[128];
        std::snprintf(whole, sizeof whole, "; shown %.1f s: %d frames, %.1f fps, busy %.1f ms", shownSeconds_,
                      shownFrames_, shownFrames_ / shownSeconds_, shownBusySeconds_ * 1000.0 / shownFrames_);
        line += whole;
    }
    platform::Console::Log(line);
}

std::string FrameRateOverlay::Text() const {
    const platform::TextLabel* label = label_.Get();
    return label ? label->Text() : std::string();
}

// A dark box in the lower left corner with three lines of white text, on a canvas over the
// game's and the key help's.
void FrameRateOverlay::Build() {
    platform::SceneObject* root = platform::CreateObject("FrameRateCanvas");
    root->AddComponent<platform::RectTransform>();
    root->AddComponent<platform::Canvas>()->sortingOrder = 110;
    platform::SceneObject* box = platform::CreateObject("FrameRate", &root->GetTransform());
    box->AddComponent<platform::RectTransform>()->Set({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
                                                      {20.0f, 20.0f}, {460.0f, 140.0f});
    auto* backing = box->AddComponent<platform::UiImage>();
    backing->SetColor({0.05f, 0.05f, 0.05f, 0.72f});
    backing->raycastTarget = false;
    platform::SceneObject* text = platform::CreateObject("FrameRateText", &box->GetTransform());
    text->AddComponent<platform::RectTransform>()->Set({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
                                                       {20.0f, 5.0f}, {430.0f, 130.0f});
    auto* label = text->AddComponent<platform::TextLabel>();
    label->fontSize = 34.0f;
    label->alignment = platform::TextAnchor::MiddleLeft;
    label->wrap = false;
    label->richText = false;
    label->raycastTarget = false;
    label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    // Set before Refresh, which writes through label_. SetActive then carries shown_ over to the
    // new canvas, so a reload changes neither state.
    root_ = root;
    label_ = label;
    root->SetActive(shown_);
    if (shown_) Refresh();
}

void FrameRateOverlay::Refresh() {
    sinceRefresh_ = 0.0f;
    if (platform::TextLabel* label = label_.Get()) label->SetText(FrameRateText(times_));
}

}  // namespace app
