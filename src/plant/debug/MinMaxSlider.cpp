/*
 * Draws a two-handled range slider and turns mouse drags into edits of the caller's range. An
 * invisible button supplies the hover and press state; while it is held, one end of the range
 * follows the mouse, and the track, band, handles and text are then painted from the updated
 * range. The only state kept between frames is which handle is held.
 */
#include "plant/debug/MinMaxSlider.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Quarnwell::Orvanta::Debug {

// The negated test also catches a NaN span, so empty, reversed or NaN bounds give 0 instead of a
// division. For bounds 10..30, a value of 15 gives 0.25 and 50 gives 1.
float MinMaxSliderFraction(float value, const MinMaxSliderAttribute& bounds) {
    const float span = bounds.max - bounds.min;
    if (!(span > 0.0f)) return 0.0f;
    return std::clamp((value - bounds.min) / span, 0.0f, 1.0f);
}

namespace {

bool Outside(float value, const MinMaxSliderAttribute& bounds) {
    return value < bounds.min || value > bounds.max;
}

}  // namespace

bool MinMaxSlider(const char* label, platform::Vector2& range, const MinMaxSliderAttribute& bounds) {
    // Scopes the fixed ids "##track" and "##held" to this label, so sliders with different labels
    // in one window keep separate handles. The PopID at the end must stay paired with it.
    ImGui::PushID(label);
    const ImGuiStyle& style = ImGui::GetStyle();
    const float height = ImGui::GetFrameHeight();
    const float width = std::max(ImGui::CalcItemWidth(), height * 4.0f);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    ImGui::InvisibleButton("##track", ImVec2(width, height));
    const bool hovered = ImGui::IsItemHovered();
    const bool active = ImGui::IsItemActive();

    // Which handle the mouse holds lives where it is used: in the window's storage, under
    // this slider's id (0 = the minimum, 1 = the maximum).
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    const ImGuiID heldKey = ImGui::GetID("##held");
    const float grab = std::max(height * 0.5f, 6.0f);
    // The track is inset by half a handle at both sides, so a handle at either end still lies
    // within the frame.
    const float left = origin.x + grab * 0.5f, right = origin.x + width - grab * 0.5f;
    const auto toX = [&](float value) { return left + (right - left) * MinMaxSliderFraction(value, bounds); };

    bool changed = false;
    if (active && bounds.max > bounds.min) {
        const float mouseX = ImGui::GetIO().MousePos.x;
        // The handle is chosen only on the frame of the press; later frames read it back, so a
        // drag keeps its handle even when the mouse crosses the other one.
        if (ImGui::IsItemActivated()) {
            // The handle nearer to the click; on a tie the one the click is beyond.
            const float toMin = std::abs(mouseX - toX(range.x)), toMax = std::abs(mouseX - toX(range.y));
            // When both ends coincide, a click to their left takes the minimum and any other click
            // the maximum, so the chosen handle can move toward the mouse.
            storage.SetInt(heldKey, toMin < toMax || (toMin == toMax && mouseX < toX(range.x)) ? 0 : 1);
        }
        const float t = std::clamp((mouseX - left) / (right - left), 0.0f, 1.0f);
        const float value = bounds.min + t * (bounds.max - bounds.min);
        if (storage.GetInt(heldKey) == 0) {
            // The other end stops the handle: with a range of 2..5, dragging the minimum to 7
            // stores 5.
            const float next = std::min(value, range.y);
            changed = next != range.x;
            range.x = next;
        } else {
            const float next = std::max(value, range.x);
            changed = next != range.y;
            range.y = next;
        }
    }

    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImU32 frame = ImGui::GetColorU32(active    ? ImGuiCol_FrameBgActive
                                           : hovered ? ImGuiCol_FrameBgHovered
                                                     : ImGuiCol_FrameBg);
    draw->AddRectFilled(origin, ImVec2(origin.x + width, origin.y + height), frame, style.FrameRounding);
    // Computed after the drag step, so the handles show this frame's edit.
    const float x0 = toX(range.x), x1 = toX(range.y);
    draw->AddRectFilled(ImVec2(x0, origin.y + height * 0.3f), ImVec2(x1, origin.y + height * 0.7f),
                        ImGui::GetColorU32(ImGuiCol_SliderGrab, 0.45f));
    const ImU32 warning = IM_COL32(230, 120, 40, 255);
    const ImU32 handle = ImGui::GetColorU32(active ? ImGuiCol_SliderGrabActive : ImGuiCol_SliderGrab);
    const float pad = 2.0f;
    draw->AddRectFilled(ImVec2(x0 - grab * 0.5f, origin.y + pad),
                        ImVec2(x0 + grab * 0.5f, origin.y + height - pad),
                        Outside(range.x, bounds) ? warning : handle, style.GrabRounding);
    draw->AddRectFilled(ImVec2(x1 - grab * 0.5f, origin.y + pad),
                        ImVec2(x1 + grab * 0.5f, origin.y + height - pad),
                        Outside(range.y, bounds) ? warning : handle, style.GrabRounding);

    char text[64];
    std::snprintf(text, sizeof text, "%.3g .. %.3g", range.x, range.y);
    const ImVec2 textSize = ImGui::CalcTextSize(text);
    draw->AddText(ImVec2(origin.x + (width - textSize.x) * 0.5f, origin.y + (height - textSize.y) * 0.5f),
                  ImGui::GetColorU32(ImGuiCol_Text), text);
    if (hovered)
        ImGui::SetTooltip("bounds %g .. %g (hints: values outside are kept)", bounds.min, bounds.max);
    ImGui::PopID();
    return changed;
}

}  // namespace Quarnwell::Orvanta::Debug
