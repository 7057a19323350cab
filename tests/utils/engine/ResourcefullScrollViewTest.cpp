/*
 * Runs complete ImGui frames without a renderer to check that the scoped scroll view opens one
 * child window, closes it once and keeps the caller's scroll vector in step with it. Frame draws
 * one frame and notes the depth of the window stack along the way. Tests call it several times
 * with the same vector, because a requested scroll position takes effect over later frames.
 */
#include "utils/engine/EngineUtils.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

using platform::Vector2;
using Quarnwell::Utils::EngineUtils;

namespace {

// A GUI context without any backend: a fixed display size, a fixed frame time and the
// built-in font, which is all a frame needs.
class ResourcefullScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // A null name keeps ImGui from loading or saving window settings in a file, which could
        // carry state from one run to the next.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(800.0f, 600.0f);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        // Asking for the pixels builds the font atlas, which must be ready before a frame starts;
        // the pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    void TearDown() override { ImGui::DestroyContext(); }

    // One frame: a 300 x 200 tool window whose scroll view holds 100 lines.
    void Frame(Vector2& scroll) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(300.0f, 200.0f));
        ImGui::Begin("tools");
        // Depths are compared with this one and not with a fixed number, as ImGui keeps a window
        // of its own on the stack.
        windowDepthOfTools = ImGui::GetCurrentContext()->CurrentWindowStack.Size;
        {
            EngineUtils::ResourcefullScrollView view(scroll);
            for (int i = 0; i < 100; ++i) ImGui::Text("line %d", i);
            windowDepthInside = ImGui::GetCurrentContext()->CurrentWindowStack.Size;
            // Two explicit calls and the destructor at the closing brace give three chances to end
            // the child; only the first may do so.
            view.Dispose();
            view.Dispose();
            windowDepthAfterDispose = ImGui::GetCurrentContext()->CurrentWindowStack.Size;
        }
        windowDepthAfterScope = ImGui::GetCurrentContext()->CurrentWindowStack.Size;
        ImGui::End();
        ImGui::Render();
    }

    int windowDepthOfTools = 0;
    int windowDepthInside = 0;
    int windowDepthAfterDispose = 0;
    int windowDepthAfterScope = 0;
};

}  // namespace

TEST_F(ResourcefullScrollViewTest, BeginsAndEndsExactlyOneChildView) {
    Vector2 scroll{0.0f, 0.0f};
    Frame(scroll);
    EXPECT_EQ(windowDepthInside, windowDepthOfTools + 1)
        << "the scroll view is a window inside the tool window";
    EXPECT_EQ(windowDepthAfterDispose, windowDepthOfTools) << "a second Dispose ends nothing more";
    EXPECT_EQ(windowDepthAfterScope, windowDepthOfTools) << "the end of the scope ends nothing more";
    EXPECT_EQ(scroll.y, 0.0f);
}

TEST_F(ResourcefullScrollViewTest, TheReferenceMovesTheViewAndReadsItBack) {
    Vector2 scroll{0.0f, 0.0f};
    Frame(scroll);
    scroll.y = 120.0f;
    // One frame passes on the request and the following ones let the view settle before its
    // position is compared.
    Frame(scroll);
    Frame(scroll);
    Frame(scroll);
    EXPECT_FLOAT_EQ(scroll.y, 120.0f) << "the view moved to where it was asked and reports it";

    // Far beyond the height of 100 lines, so the view has to stop at its largest scroll position.
    scroll.y = 1e6f;
    Frame(scroll);
    Frame(scroll);
    Frame(scroll);
    EXPECT_GT(scroll.y, 120.0f);
    EXPECT_LT(scroll.y, 1e6f) << "the view reports its clamped position";
}

TEST_F(ResourcefullScrollViewTest, ScrollingWithTheWheelIsWrittenBack) {
    Vector2 scroll{0.0f, 0.0f};
    Frame(scroll);
    Frame(scroll);
    ImGuiIO& io = ImGui::GetIO();
    // This point lies inside the 300 x 200 window at the origin. The frame that follows lets ImGui
    // find the hovered window before the wheel turns.
    io.MousePos = ImVec2(100.0f, 100.0f);
    Frame(scroll);
    io.MouseWheel = -2.0f;
    Frame(scroll);
    io.MouseWheel = 0.0f;
    Frame(scroll);
    EXPECT_GT(scroll.y, 0.0f);
}
