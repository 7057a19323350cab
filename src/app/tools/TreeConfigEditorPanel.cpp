// The configuration editor's window (TreeConfigEditor::Draw): one collapsing section per
// inspector group, each field with its editor: sliders with the field's bounds, two-handled
// sliders for ranges, key lists with a small plot for curves and a colour bar for gradients,
// a list of matching templates for template fields. A field whose draft the loader refused
// shows the loader's message under it, in red.

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <variant>

#include "app/tools/TreeConfigEditor.h"
#include "plant/debug/MinMaxSlider.h"

namespace app {

namespace {

const ImVec4 kErrorColor{1.0f, 0.42f, 0.38f, 1.0f};
const ImVec4 kHintColor{0.95f, 0.7f, 0.3f, 1.0f};

void Tooltip(const ConfigField& field) {
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", field.meaning);
}

// ---- Curves ---------------------------------------------------------------------------------

// The curve over its keys' time span, as a small line plot.
void CurvePlot(const platform::Curve& curve) {
    // Dummy reserves the area in the window's layout; the draw list then paints over it in screen
    // coordinates, which do not move the cursor. The background is drawn even for a curve without
    // keys.
    const ImVec2 size(ImGui::GetContentRegionAvail().x, 70.0f);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    ImGui::Dummy(size);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(origin, ImVec2(origin.x + size.x, origin.y + size.y),
                        ImGui::GetColorU32(ImGuiCol_FrameBg));
    if (curve.keys.empty()) return;
    // The span comes from the first and last keys as stored, so it relies on the keys being in
    // time order.
    float t0 = curve.keys.front().time, t1 = curve.keys.back().time;
    // A single key, or keys all at one time, would give a zero span and a division by zero below.
    // A lone key at 0.5 is plotted over 0.5..1.5; the negated test also catches a time that is not
    // a number.
    if (!(t1 > t0)) t1 = t0 + 1.0f;
    constexpr int kSamples = 64;
    float values[kSamples];
    // The value axis covers at least 0..1 and widens to fit the samples, so high - low is at least
    // 1 and can divide in point().
    float low = 0.0f, high = 1.0f;
    for (int i = 0; i < kSamples; ++i) {
        values[i] = curve.Evaluate(t0 + (t1 - t0) * static_cast<float>(i) / (kSamples - 1));
        low = std::min(low, values[i]);
        high = std::max(high, values[i]);
    }
    // Maps a time share of 0..1 and a value to the screen with a 4 pixel margin, flipping y
    // because the screen grows downwards. In a 200 by 70 plot over 0..1, the share 0.5 and value
    // 0.5 land at x 100, y 35 from the origin.
    const auto point = [&](float t01, float value) {
        return ImVec2(origin.x + 4.0f + (size.x - 8.0f) * t01,
                      origin.y + size.y - 4.0f - (size.y - 8.0f) * (value - low) / (high - low));
    };
    for (int i = 1; i < kSamples; ++i) {
        draw->AddLine(point(static_cast<float>(i - 1) / (kSamples - 1), values[i - 1]),
                      point(static_cast<float>(i) / (kSamples - 1), values[i]), IM_COL32(120, 210, 120, 255),
                      2.0f);
    }
    for (const platform::CurveKey& key : curve.keys) {
        draw->AddCircleFilled(point((key.time - t0) / (t1 - t0), key.value), 3.5f,
                              IM_COL32(240, 240, 160, 255));
    }
    char text[64];
    std::snprintf(text, sizeof text, "t %.2f..%.2f  v %.2f..%.2f", t0, t1, low, high);
    draw->AddText(ImVec2(origin.x + 4.0f, origin.y + 2.0f), ImGui::GetColorU32(ImGuiCol_TextDisabled), text);
}

// Key list: time, value, in and out tangent per key; + adds a key after the last, x removes one.
bool CurveKeys(platform::Curve& curve) {
    bool changed = false;
    ImGui::TextDisabled("time / value / in / out");
    for (size_t i = 0; i < curve.keys.size(); ++i) {
        platform::CurveKey& key = curve.keys[i];
        // Every row uses the same widget labels, so the row index is pushed to give them separate
        // ImGui ids.
        ImGui::PushID(static_cast<int>(i));
        float values[4] = {key.time, key.value, key.inTangent, key.outTangent};
        ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 30.0f);
        if (ImGui::InputFloat4("##key", values, "%.3f")) {
            key = {values[0], values[1], values[2], values[3]};
            changed = true;
        }
        ImGui::SameLine();
        if (ImGui::SmallButton("x")) {
            curve.keys.erase(curve.keys.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
            // The erase leaves the reference key and the row index pointing at something else, so
            // the loop stops and the remaining rows come back next frame. The id is popped first
            // to keep ImGui's stack balanced.
            ImGui::PopID();
            break;
        }
        ImGui::PopID();
    }
    if (ImGui::SmallButton("+ key")) {
        // The new key repeats the last one's value and tangents 0.1 later: after a key at 0.8
        // comes one at 0.9. The time has no upper limit here, unlike the gradient keys below.
        platform::CurveKey next = curve.keys.empty() ? platform::CurveKey{} : curve.keys.back();
        next.time += 0.1f;
        curve.keys.push_back(next);
        changed = true;
    }
    return changed;
}

// ---- Gradients ------------------------------------------------------------------------------

void GradientBar(const platform::Gradient& gradient) {
    const ImVec2 size(ImGui::GetContentRegionAvail().x, 18.0f);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    ImGui::Dummy(size);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    constexpr int kSteps = 48;
    for (int i = 0; i < kSteps; ++i) {
        // Each strip takes the colour at its middle: the first of the 48 samples about 0.01 and
        // the last about 0.99.
        const platform::Color c = gradient.Evaluate((static_cast<float>(i) + 0.5f) / kSteps);
        const float x0 = origin.x + size.x * static_cast<float>(i) / kSteps;
        const float x1 = origin.x + size.x * static_cast<float>(i + 1) / kSteps;
        // The extra pixel overlaps the next strip so that rounding leaves no gaps. Alpha is forced
        // to 1, so the bar shows the colour keys alone.
        draw->AddRectFilled(ImVec2(x0, origin.y), ImVec2(x1 + 1.0f, origin.y + size.y),
                            ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, 1.0f)));
    }
}

// Works like CurveKeys: it changes the gradient it is given and reports whether the caller has
// something to submit.
bool GradientKeys(platform::Gradient& gradient) {
    bool changed = false;
    int mode = gradient.mode == platform::GradientMode::Fixed ? 1 : 0;
    // Combo takes its entries as one string with a zero after each, so their order must match the
    // indexes used here: 0 for Blend, 1 for Fixed.
    if (ImGui::Combo("mode", &mode, "Blend\0Fixed\0")) {
        gradient.mode = mode == 1 ? platform::GradientMode::Fixed : platform::GradientMode::Blend;
        changed = true;
    }
    ImGui::TextDisabled("colour keys: time / colour");
    for (size_t i = 0; i < gradient.colorKeys.size(); ++i) {
        platform::GradientColorKey& key = gradient.colorKeys[i];
        ImGui::PushID(static_cast<int>(i));
        ImGui::SetNextItemWidth(70.0f);
        // The non-short-circuit |= matters, since the widget must be drawn even when an earlier
        // one has already reported a change.
        changed |= ImGui::InputFloat("##time", &key.time, 0.0f, 0.0f, "%.3f");
        ImGui::SameLine();
        float rgb[3] = {key.color.r, key.color.g, key.color.b};
        ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 30.0f);
        if (ImGui::ColorEdit3("##color", rgb, ImGuiColorEditFlags_Float)) {
            // Colour keys are written with alpha 1; opacity is edited through the separate alpha
            // keys.
            key.color = {rgb[0], rgb[1], rgb[2], 1.0f};
            changed = true;
        }
        ImGui::SameLine();
        if (ImGui::SmallButton("x")) {
            gradient.colorKeys.erase(gradient.colorKeys.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
            ImGui::PopID();
            break;
        }
        ImGui::PopID();
    }
    if (ImGui::SmallButton("+ colour key")) {
        platform::GradientColorKey next =
            gradient.colorKeys.empty() ? platform::GradientColorKey{} : gradient.colorKeys.back();
        // Clamped to the end of the gradient: a key after 0.95 lands at 1.0 rather than 1.05, and
        // one added after a key at 1.0 shares its time.
        next.time = std::min(1.0f, next.time + 0.1f);
        gradient.colorKeys.push_back(next);
        changed = true;
    }
    ImGui::TextDisabled("alpha keys: time / alpha");
    for (size_t i = 0; i < gradient.alphaKeys.size(); ++i) {
        platform::GradientAlphaKey& key = gradient.alphaKeys[i];
        // The offset keeps these ids apart from the colour rows above, which count from 0 and use
        // the same "x" label.
        ImGui::PushID(1000 + static_cast<int>(i));
        float values[2] = {key.time, key.alpha};
        ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 30.0f);
        if (ImGui::InputFloat2("##alpha", values, "%.3f")) {
            // The box shows time first while the key is built alpha first, hence the swapped
            // indexes.
            key = {values[1], values[0]};
            changed = true;
        }
        ImGui::SameLine();
        if (ImGui::SmallButton("x")) {
            gradient.alphaKeys.erase(gradient.alphaKeys.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
            ImGui::PopID();
            break;
        }
        ImGui::PopID();
    }
    if (ImGui::SmallButton("+ alpha key")) {
        platform::GradientAlphaKey next =
            gradient.alphaKeys.empty() ? platform::GradientAlphaKey{} : gradient.alphaKeys.back();
        next.time = std::min(1.0f, next.time + 0.1f);
        gradient.alphaKeys.push_back(next);
        changed = true;
    }
    return changed;
}

void OutsideHint(float value, float min, float max) {
    // Both bounds count as inside. A value that is not a number fails both comparisons and so gets
    // the hint as well.
    if (value >= min && value <= max) return;
    ImGui::TextColored(kHintColor, "  %g is outside the slider's %g..%g (kept)", value, min, max);
}

}  // namespace

// Widgets work on copies of the draft and hand changes to the setters, so each edit passes the
// loader within the frame it was made. The seed and the file to load are only passed out, for the
// lab to act on.
void TreeConfigEditor::Draw(int& seed, std::string& fileToLoad) {
    const ImGuiIO& io = ImGui::GetIO();
    // On a 1280 by 800 display the share of 563 is capped to 560, which puts the window at x 708
    // with a height of 776. FirstUseEver applies this once, so the designer's own placement is
    // kept.
    const float width = std::min(560.0f, io.DisplaySize.x * 0.44f);
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - width - 12.0f, 12.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(width, io.DisplaySize.y - 24.0f), ImGuiCond_FirstUseEver);
    if (!ImGui::Begin("Plant configuration")) {
        // ImGui needs End after every Begin, even when Begin reports that the window is collapsed
        // or hidden.
        ImGui::End();
        return;
    }
    ImGui::TextWrapped("%s%s", applied_.file.c_str(), unsaved_ ? "  (edited)" : "");
    if (ImGui::Button("Save")) {
        // The message can be dropped here because SaveAs also puts it on the status line, drawn
        // further down.
        std::string error;
        Save(error);
    }
    ImGui::SameLine();
    ImGui::SetNextItemWidth(90.0f);
    if (ImGui::InputInt("seed", &seed)) seed = std::clamp(seed, 0, 999);
    char path[512];
    // ImGui edits a fixed buffer, so a longer path is shown cut to 511 characters; loadPath_
    // itself changes only when the text is edited.
    std::snprintf(path, sizeof path, "%s", loadPath_.c_str());
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 60.0f);
    if (ImGui::InputText("##load", path, sizeof path)) loadPath_ = path;
    ImGui::SameLine();
    if (ImGui::Button("Load")) fileToLoad = loadPath_;
    if (!status_.empty()) ImGui::TextDisabled("%s", status_.c_str());
    ImGui::Separator();

    for (const char* group : ConfigGroups()) {
        if (!ImGui::CollapsingHeader(group, ImGuiTreeNodeFlags_DefaultOpen)) continue;
        for (const ConfigField& field : ConfigFields()) {
            // The string_view compares the characters; comparing the two char pointers would only
            // test whether they are the same address.
            if (std::string_view(field.group) != group) continue;
            // Labels such as "##minmax", "##exact" and "x" repeat between fields, and the field
            // name keeps their ids distinct.
            ImGui::PushID(field.name);
            switch (field.kind) {
                case ConfigFieldKind::Number: {
                    float value = draft_.*field.number;
                    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.45f);
                    // Fields without slider bounds get a plain number box. A slider also accepts
                    // typed numbers on Ctrl+click, which may lie outside its bounds.
                    const bool moved = field.slider
                                           ? ImGui::SliderFloat(field.name, &value, field.slider->min,
                                                                field.slider->max, "%.4g")
                                           : ImGui::InputFloat(field.name, &value, 0.0f, 0.0f, "%.4g");
                    Tooltip(field);
                    if (moved) SetNumber(field.name, value);
                    // Reads the draft again, after SetNumber, so the hint is about the value just
                    // entered, refused or not.
                    if (field.slider) OutsideHint(draft_.*field.number, field.slider->min, field.slider->max);
                    break;
                }
                case ConfigFieldKind::Range: {
                    platform::Vector2 value = draft_.*field.range;
                    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.4f);
                    // Range fields must come with minMax bounds, since they are dereferenced
                    // without a test.
                    bool moved = Quarnwell::Orvanta::Debug::MinMaxSlider("##minmax", value, *field.minMax);
                    ImGui::SameLine();
                    // Filled after the slider has run, so a drag shows in the boxes in the same
                    // frame. Typed numbers replace the slider's value and are not clamped to its
                    // bounds.
                    float typed[2] = {value.x, value.y};
                    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.3f);
                    if (ImGui::InputFloat2("##exact", typed, "%.4g")) {
                        value = {typed[0], typed[1]};
                        moved = true;
                    }
                    ImGui::SameLine();
                    ImGui::TextUnformatted(field.name);
                    Tooltip(field);
                    if (moved) SetRange(field.name, value);
                    break;
                }
                case ConfigFieldKind::Curve:
                    if (ImGui::TreeNode(field.name)) {
                        // IsItemHovered looks at the last item drawn, so the tooltip must follow
                        // the tree node directly, before the plot adds items; the closed branch
                        // needs its own call for the same reason.
                        Tooltip(field);
                        platform::Curve curve = draft_.*field.curve;
                        // The plot is drawn before the key list, so an edited key shows in it from
                        // the next frame.
                        CurvePlot(curve);
                        if (CurveKeys(curve)) SetCurve(field.name, curve);
                        // TreePop belongs only to a node that returned true; calling it for a
                        // closed one would unbalance ImGui's stack.
                        ImGui::TreePop();
                    } else {
                        Tooltip(field);
                    }
                    break;
                case ConfigFieldKind::Gradient:
                    if (ImGui::TreeNode(field.name)) {
                        Tooltip(field);
                        platform::Gradient gradient = draft_.*field.gradient;
                        GradientBar(gradient);
                        if (GradientKeys(gradient)) SetGradient(field.name, gradient);
                        ImGui::TreePop();
                    } else {
                        Tooltip(field);
                        ImGui::SameLine();
                        // A closed gradient still shows its bar beside the name, taken straight
                        // from the draft as nothing is edited here.
                        GradientBar(draft_.*field.gradient);
                    }
                    break;
                case ConfigFieldKind::Template: {
                    const std::string& chosen = draftTemplates_.*field.templateName;
                    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.45f);
                    if (ImGui::BeginCombo(field.name, chosen.c_str())) {
                        for (const auto& [name, recipe] : applied_.templateRecipes) {
                            // The recipe is a variant, and its index picks the kind's name from
                            // kTemplateKinds, whose order must therefore match the variant's
                            // alternatives.
                            if (std::string_view(kTemplateKinds[recipe.index()]) != field.templateKind)
                                continue;
                            if (ImGui::Selectable(name.c_str(), name == chosen))
                                SetTemplate(field.name, name);
                        }
                        ImGui::EndCombo();
                    }
                    Tooltip(field);
                    break;
                }
            }
            // Looked up after the switch, so an edit refused or corrected in this frame shows or
            // clears its message at once.
            if (const auto error = FieldError(field.name)) {
                ImGui::PushStyleColor(ImGuiCol_Text, kErrorColor);
                ImGui::TextWrapped("  %s", error->c_str());
                ImGui::PopStyleColor();
            }
            ImGui::PopID();
        }
    }
    ImGui::End();
}

}  // namespace app
