#include "utils/engine/EngineUtils.h"

#include <imgui.h>

#include <cmath>

namespace Quarnwell::Utils {

namespace {

using Options = std::vector<EngineUtils::ResourcefullScrollView::LayoutOption>;

// The child window's size: 0 on an axis fills what is left of the parent window.
ImVec2 ViewSize(const std::optional<Options>& options) {
    ImVec2 size(0.0f, 0.0f);
    if (!options) return size;  // the default: expand in height, fill the width
    using Kind = EngineUtils::ResourcefullScrollView::LayoutOption::Kind;
    for (const auto& option : *options) {
        if (option.kind == Kind::Width) size.x = option.value;
        if (option.kind == Kind::Height) size.y = option.value;
    }
    return size;
}

float FollowAxis(ImGuiStorage& storage, ImGuiID key, bool hasWritten, float requested, float current,
                 void (*setScroll)(float)) {
    if (!hasWritten || storage.GetFloat(key) != requested) {
        // The move shows from the next frame on; keep the caller's value meanwhile.
        setScroll(requested);
        return requested;
    }
    return current;
}

}  // namespace

EngineUtils::ResourcefullScrollView::ResourcefullScrollView(
    platform::Vector2& scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
    std::optional<std::vector<LayoutOption>> options) {
    ImGuiWindowFlags flags = ImGuiWindowFlags_HorizontalScrollbar;
    if (alwaysShowHorizontal) flags |= ImGuiWindowFlags_AlwaysHorizontalScrollbar;
    if (alwaysShowVertical) flags |= ImGuiWindowFlags_AlwaysVerticalScrollbar;
    // The reference's address names the view, so two views in one window stay apart.
    ImGui::BeginChild(ImGui::GetID(&scrollPosition), ViewSize(options), false, flags);

    // The child window's own state storage keeps the position this scope last wrote back: a
    // reference that differs from it was changed by the caller, who wants the view moved.
    const ImGuiID kWrittenX = ImGui::GetID("##writtenScrollX");
    const ImGuiID kWrittenY = ImGui::GetID("##writtenScrollY");
    const ImGuiID kHasWritten = ImGui::GetID("##hasWrittenScroll");
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    const bool hasWritten = storage.GetBool(kHasWritten);
    scrollPosition.x = FollowAxis(storage, kWrittenX, hasWritten, scrollPosition.x, ImGui::GetScrollX(),
                                  [](float x) { ImGui::SetScrollX(x); });
    scrollPosition.y = FollowAxis(storage, kWrittenY, hasWritten, scrollPosition.y, ImGui::GetScrollY(),
                                  [](float y) { ImGui::SetScrollY(y); });
    storage.SetFloat(kWrittenX, scrollPosition.x);
    storage.SetFloat(kWrittenY, scrollPosition.y);
    storage.SetBool(kHasWritten, true);
}

void EngineUtils::ResourcefullScrollView::Dispose() {
    if (!open_) return;
    open_ = false;
    ImGui::EndChild();
}

EngineUtils::ResourcefullScrollView::~ResourcefullScrollView() { Dispose(); }

}  // namespace Quarnwell::Utils
