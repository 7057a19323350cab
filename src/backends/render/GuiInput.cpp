/*
 * Keeps one Dear ImGui context alive for the debug panels and feeds it a frame's worth of input at
 * a time. InitGui makes the context and bakes the fonts, BeginGuiFrame copies the input into
 * ImGui's IO and opens a frame, and EndGuiFrame closes it and hands back the draw data. The ImGui
 * context itself serves as the "initialised" flag, while frameOpen tracks whether a frame still
 * has to be closed.
 */
#include "backends/render/GuiInput.h"

#include <imgui.h>

#include <filesystem>

namespace backends::render {

namespace {

// ImGui's key names for our GuiKey values.
constexpr std::pair<ImGuiKey_, GuiKey> kKeyMap[] = {
    {ImGuiKey_Tab, GuiKey::Tab},
    {ImGuiKey_LeftArrow, GuiKey::Left},
    {ImGuiKey_RightArrow, GuiKey::Right},
    {ImGuiKey_UpArrow, GuiKey::Up},
    {ImGuiKey_DownArrow, GuiKey::Down},
    {ImGuiKey_Home, GuiKey::Home},
    {ImGuiKey_End, GuiKey::End},
    {ImGuiKey_Delete, GuiKey::Delete},
    {ImGuiKey_Backspace, GuiKey::Backspace},
    {ImGuiKey_Enter, GuiKey::Enter},
    {ImGuiKey_Escape, GuiKey::Escape},
    {ImGuiKey_A, GuiKey::A},
    {ImGuiKey_C, GuiKey::C},
    {ImGuiKey_V, GuiKey::V},
    {ImGuiKey_X, GuiKey::X},
    {ImGuiKey_Z, GuiKey::Z},
};

// ImGui wants each NewFrame matched by an EndFrame or Render, so this is true between the two.
bool frameOpen = false;

}  // namespace

bool InitGui(const std::string& fontFile, float fontPixels, std::string& error) {
    // A second call succeeds without reading its arguments: the first font and size stay.
    if (ImGui::GetCurrentContext() != nullptr) return true;
    if (!fontFile.empty() && !std::filesystem::is_regular_file(fontFile)) {
        error = "debug GUI font " + fontFile + " not found";
        return false;
    }
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the lab's layout is the same every run
    io.LogFilename = nullptr;
    // KeyMap holds, for each ImGui key, its index in KeysDown. Tab maps to 1, so BeginGuiFrame can
    // fill KeysDown by GuiKey value.
    for (const auto& [imguiKey, ourKey] : kKeyMap) io.KeyMap[imguiKey] = static_cast<int>(ourKey);
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 4.0f;
    style.FrameRounding = 3.0f;
    style.GrabRounding = 3.0f;
    style.Colors[ImGuiCol_WindowBg].w = 0.92f;
    if (!fontFile.empty()) {
        if (io.Fonts->AddFontFromFileTTF(fontFile.c_str(), fontPixels) == nullptr) {
            error = "debug GUI font " + fontFile + " could not be read";
            // Without a context GuiReady() stays false, and a later InitGui can try another font.
            ImGui::DestroyContext();
            return false;
        }
    } else {
        ImFontConfig config;
        config.SizePixels = fontPixels;
        io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // NewFrame requires a built atlas, so building it here lets frames run with no renderer
    // attached.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);  // builds the atlas
    return true;
}

void ShutdownGui() {
    if (ImGui::GetCurrentContext() == nullptr) return;
    if (frameOpen) ImGui::EndFrame();
    frameOpen = false;
    ImGui::DestroyContext();
}

bool GuiReady() { return ImGui::GetCurrentContext() != nullptr; }

void BeginGuiFrame(const GuiInput& input, int width, int height, float seconds) {
    if (!GuiReady()) return;
    // A frame that was opened but not ended is dropped undrawn before the next one starts.
    if (frameOpen) ImGui::EndFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // ImGui needs a positive time step; a paused frame with 0 seconds counts as 1/60 s.
    io.DeltaTime = seconds > 0.0f ? seconds : 1.0f / 60.0f;
    // -FLT_MAX is ImGui's own mark for "no mouse". The sign of pointerX alone decides.
    io.MousePos = input.pointerX < 0.0f ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(input.pointerX, input.pointerY);
    io.MouseDown[0] = input.pointerDown;
    io.MouseDown[1] = input.secondaryDown;
    io.MouseWheel = input.wheel;
    for (int key = 0; key < static_cast<int>(GuiKey::Count); ++key) io.KeysDown[key] = input.keysDown[key];
    io.KeyCtrl = input.ctrl;
    io.KeyShift = input.shift;
    io.KeyAlt = input.alt;
    if (!input.typed.empty()) io.AddInputCharactersUTF8(input.typed.c_str());
    ImGui::NewFrame();
    frameOpen = true;
}

ImDrawData* EndGuiFrame() {
    if (!GuiReady() || !frameOpen) return nullptr;
    frameOpen = false;
    ImGui::Render();
    // The data belongs to the ImGui context and holds until the next NewFrame, so draw it before
    // then.
    return ImGui::GetDrawData();
}

// ImGui updates the capture flags in NewFrame, so the answer reflects the input of the latest
// BeginGuiFrame.
bool GuiWantsPointer() { return GuiReady() && ImGui::GetIO().WantCaptureMouse; }
bool GuiWantsKeyboard() { return GuiReady() && ImGui::GetIO().WantCaptureKeyboard; }

}  // namespace backends::render
