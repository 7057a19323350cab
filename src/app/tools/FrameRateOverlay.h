#pragma once
// The frame-rate overlay of `coffee-ar play`: F shows or hides, in the window's lower left
// corner, the frames per second and the frame time over the last 30 frames (mean, fastest and
// slowest), and the part of the frame the game and the renderer were busy (the rest is the
// pacer waiting for the frame-rate target). Drawn with the game's own UI on a canvas of its
// own, above the game's; it lets every touch through. Hiding it writes the last figures and the
// mean over the time it was shown to the console ("frame rate: 58.8 fps  17.0 ms, min 16.2  max
// 19.9 ms, busy 5.1 ms; shown 6.0 s: 353 frames, 58.8 fps, busy 5.3 ms").
//
// The canvas is a scene object like any other: a scene reload (the idle restart, the restart
// button) destroys it, and the overlay builds it again at its next frame.

#include <array>
#include <chrono>
#include <string>

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace app {

// The last kFrames frames: how long each took from one frame to the next, and how much of it
// was work (not waiting for the pacer).
class FrameTimes {
public:
    static constexpr int kFrames = 30;

    void Add(float frameSeconds, float busySeconds);
    int Count() const { return count_; }
    // Over the frames kept; 0 while none was added.
    float MeanSeconds() const;
    float MinSeconds() const;
    float MaxSeconds() const;
    float MeanBusySeconds() const;

private:
    std::array<float, kFrames> frame_{};  // seconds, a ring written at next_
    std::array<float, kFrames> busy_{};
    int next_ = 0;
    int count_ = 0;  // frames kept, up to kFrames
};

// The overlay's text: "58.8 fps  17.0 ms", "min 16.2  max 19.9 ms", "busy 5.1 ms"; a dash for
// every figure before the first frame.
std::string FrameRateText(const FrameTimes& times);

class FrameRateOverlay {
public:
    static constexpr float kRefreshSeconds = 0.25f;  // the text changes at most this often

    // Starts a frame: the seconds since the previous one (the pacer's figure). Also builds the
    // canvas when there is none (the first frame, after a scene reload).
    void BeginFrame(float frameSeconds);
    // Ends the frame: the time since BeginFrame is the frame's busy part; adds the frame.
    void EndFrame();
    // Adds one frame as measured elsewhere (tests; BeginFrame/EndFrame use it).
    void AddFrame(float frameSeconds, float busySeconds);

    void Toggle();  // the F key; hiding logs the figures
    bool Shown() const { return shown_; }
    // The text on the overlay ("" until it was first shown).
    std::string Text() const;

private:
    void Build();
    void Refresh();

    FrameTimes times_;
    bool shown_ = false;
    float sinceRefresh_ = 0.0f;  // seconds of frames since the text last changed
    float pendingFrame_ = 0.0f;  // BeginFrame's seconds, added at EndFrame
    std::chrono::steady_clock::time_point frameStart_{};
    bool frameOpen_ = false;  // BeginFrame was called and EndFrame not yet
    int shownFrames_ = 0;     // frames added since the overlay was last shown
    double shownSeconds_ = 0.0, shownBusySeconds_ = 0.0;
    platform::Ref<platform::SceneObject> root_;
    platform::Ref<platform::TextLabel> label_;
};

}  // namespace app
