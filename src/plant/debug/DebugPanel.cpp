/*
 * Draws the listed controls as one Dear ImGui window and passes input on to their targets. Each
 * frame OnAfterFrame walks the controls in order, runs a clicked button's operation on the spot,
 * hands slider changes to the DebugSlider and records where captioned controls were drawn. Press
 * reaches the same button operations by caption, without needing a GUI frame.
 */
#include "plant/debug/DebugPanel.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace Quarnwell::Orvanta::Debug {

namespace {

bool GuiFrameOpen() {
    const ImGuiContext* context = ImGui::GetCurrentContext();
    // A context alone isn't enough: ImGui allows windows only between NewFrame and the end of the
    // frame.
    return context != nullptr && context->WithinFrameScope;
}

platform::Rect LastItemRect() {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    return platform::Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

void Call(const PanelControl& control) {
    // A button without a target does nothing.
    if (control.target) control.target->CallOperationWith(control.operation, control.argument);
}

}  // namespace

void DebugPanel::OnAfterFrame() {
    if (!GuiFrameOpen()) return;
    // FirstUseEver makes this a starting position only, so a window the user has dragged stays
    // where it was put.
    ImGui::SetNextWindowPos(ImVec2(position.x, position.y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(width, 0.0f), ImGuiCond_FirstUseEver);
    if (!ImGui::Begin(title.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        // ImGui requires End after Begin even when Begin returns false, as it does for a collapsed
        // window.
        ImGui::End();
        return;
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        const PanelControl& control = controls[i];
        if (control.sameLine) ImGui::SameLine();
        // ImGui derives a control's identity from its caption; the index keeps two controls with
        // the same caption apart.
        ImGui::PushID(static_cast<int>(i));
        switch (control.kind) {
            case PanelControl::Kind::Button:
                if (ImGui::Button(control.caption.c_str())) Call(control);
                break;
            case PanelControl::Kind::Label:
                if (!control.caption.empty()) ImGui::TextDisabled("%s", control.caption.c_str());
                ImGui::TextUnformatted(control.text ? control.text->text.c_str() : "");
                break;
            case PanelControl::Kind::Slider:
                if (control.slider) {
                    DebugSlider& slider = *control.slider;
                    // Edited as a copy, so a change reaches the slider only through SetValue,
                    // which also runs its bound operation.
                    float value = slider.value;
                    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.6f);
                    if (ImGui::SliderFloat(control.caption.c_str(), &value, slider.minValue, slider.maxValue,
                                           "%.2f", ImGuiSliderFlags_AlwaysClamp)) {
                        slider.SetValue(value);
                    }
                }
                break;
            case PanelControl::Kind::Separator:
                ImGui::Separator();
                if (!control.caption.empty()) ImGui::TextDisabled("%s", control.caption.c_str());
                break;
        }
        // Must follow the drawing directly, as it reads the last item: for a label that is its
        // text, not its heading. Of controls sharing a caption, the later one's rectangle stays.
        if (!control.caption.empty()) lastRects[control.caption] = LastItemRect();
        ImGui::PopID();
    }
    ImGui::End();
}

bool DebugPanel::Press(const std::string& caption) {
    for (const PanelControl& control : controls) {
        // Only buttons count, so a label with the same caption is passed over; the first match
        // wins.
        if (control.kind == PanelControl::Kind::Button && control.caption == caption) {
            Call(control);
            return true;
        }
    }
    return false;
}

}  // namespace Quarnwell::Orvanta::Debug
