#pragma once
// Draws Dear ImGui's draw data (the debug panels) with OpenGL ES 3.0, over whatever picture the
// framebuffer holds: one textured, vertex-coloured, alpha-blended pass in pixel coordinates,
// clipped per command by the scissor rectangle.
//
// Can: the font atlas (made at Init from the GUI context's fonts), user textures given as GL
//      texture names, 16-bit indices.
// Cannot: vertex offsets (GLES 3.0 has no base-vertex draw; ImGui then splits its lists),
//      several viewports.
//
// Needs a current GLES 3 context and the GUI context (GuiInput.h, InitGui) for Init.

#include <memory>
#include <string>

struct ImDrawData;

namespace backends::render {

class ImGuiRenderer {
public:
    ImGuiRenderer();
    ~ImGuiRenderer();
    ImGuiRenderer(const ImGuiRenderer&) = delete;
    ImGuiRenderer& operator=(const ImGuiRenderer&) = delete;

    // Compiles the program, makes the buffers and uploads the font atlas. false and `error`
    // filled on failure.
    bool Init(std::string& error);
    void Shutdown();

    // Draws `data` into the framebuffer bound now, of width x height pixels. Leaves blending
    // and the scissor test off, as the scene renderer expects them.
    void Render(const ImDrawData* data, int width, int height);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace backends::render
