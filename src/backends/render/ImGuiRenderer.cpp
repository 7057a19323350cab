/*
 * Turns ImGui's draw lists into GL draw calls. Init needs both a GL context and an ImGui context:
 * it links the program, records the vertex layout in a vertex array and uploads the font atlas,
 * whose texture name it stores in ImGui as the atlas id. That id comes back in the draw commands,
 * so Render binds font and user textures the same way. Render streams each list through one shared
 * pair of buffers, then draws its commands in order, since later ones paint over earlier ones.
 */
#include "backends/render/ImGuiRenderer.h"

#include "backends/render/GlProgram.h"

#include <GLES3/gl3.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace backends::render {

namespace {

// In an 800x600 picture the pixel (0, 0) gives ndc (-1, -1), and the flipped y puts it at (-1, 1),
// the top-left of clip space. Pixel (400, 300) lands on (0, 0), the centre.
const char* const kGuiVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;  // pixels
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    // Pixels from the top-left to clip space, y up.
    vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Glyphs and plain shapes share this shader: ImGui points the uv of untextured shapes at a white
// texel of the atlas, so the product is just the vertex colour.
const char* const kGuiFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace

// The GL names made by Init. Zero means "no object", which the glDelete calls ignore.
struct ImGuiRenderer::State {
    GLuint program = 0;
    GLint screenLocation = -1;
    GLint textureLocation = -1;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint fontTexture = 0;
};

ImGuiRenderer::ImGuiRenderer() = default;
ImGuiRenderer::~ImGuiRenderer() = default;

bool ImGuiRenderer::Init(std::string& error) {
    // Frees the objects of an earlier Init, so calling Init again rebuilds everything, including
    // the atlas texture after a font change.
    Shutdown();
    if (ImGui::GetCurrentContext() == nullptr) {
        error = "debug GUI renderer: no GUI context (call InitGui first)";
        return false;
    }
    // Kept local until every step is done. If linking fails, state_ stays empty and Render does
    // nothing.
    auto state = std::make_unique<State>();
    state->program = LinkProgram("debug GUI", kGuiVertexShader, kGuiFragmentShader, error);
    if (!state->program) return false;
    state->screenLocation = glGetUniformLocation(state->program, "uScreen");
    state->textureLocation = glGetUniformLocation(state->program, "uTexture");

    glGenVertexArrays(1, &state->vertexArray);
    glGenBuffers(1, &state->vertexBuffer);
    glGenBuffers(1, &state->indexBuffer);
    glBindVertexArray(state->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, state->vertexBuffer);
    // The vertex array remembers the element buffer binding, so it must be bound before this call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state->indexBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    // The colour is four packed bytes; GL_TRUE normalises them, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    // The font atlas, as the GUI context built it.
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &state->fontTexture);
    glBindTexture(GL_TEXTURE_2D, state->fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // ImGui carries the id as an opaque pointer-sized value. Render casts it back to a GL texture
    // name, so user textures must be given in the same form.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(state->fontTexture)));
    state_ = std::move(state);
    return true;
}

void ImGuiRenderer::Shutdown() {
    if (!state_) return;
    glDeleteTextures(1, &state_->fontTexture);
    glDeleteBuffers(1, &state_->vertexBuffer);
    glDeleteBuffers(1, &state_->indexBuffer);
    glDeleteVertexArrays(1, &state_->vertexArray);
    glDeleteProgram(state_->program);
    // The id would otherwise go on naming the deleted texture. The GUI context may already be
    // gone, as ShutdownGui can run first, hence the check.
    if (ImGui::GetCurrentContext() != nullptr) ImGui::GetIO().Fonts->SetTexID(nullptr);
    state_.reset();
}

void ImGuiRenderer::Render(const ImDrawData* data, int width, int height) {
    // Covers a null from EndGuiFrame (no frame open) and an empty GUI; GL state is left untouched
    // in these cases.
    if (!state_ || data == nullptr || data->CmdListsCount == 0 || width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour is mixed by source alpha, while the alpha channel accumulates coverage: 0.5 drawn
    // over an opaque 1.0 gives 0.5 + 1.0 * 0.5 = 1.0, so an opaque picture stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // The panels are painted in list order at z = 0, so the scene's depth values must not reject
    // them.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(state_->program);
    glUniform2f(state_->screenLocation, static_cast<float>(width), static_cast<float>(height));
    // The sampler holds a texture unit number, not a texture name: unit 0, made active on the next
    // line.
    glUniform1i(state_->textureLocation, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(state_->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, state_->vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state_->indexBuffer);

    // The GUI is laid out in pixels of the picture (the display size is the framebuffer's).
    const ImVec2 origin = data->DisplayPos;
    const ImVec2 scale = data->FramebufferScale;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // Replaces the buffer's whole contents for each list. The attribute pointers set in Init
        // refer to the buffer's name and so remain valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)), list->IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (const ImDrawCmd& command : list->CmdBuffer) {
            if (command.UserCallback != nullptr) {
                // ImDrawCallback_ResetRenderState is a marker value rather than a real function,
                // so it must not be called.
                if (command.UserCallback != ImDrawCallback_ResetRenderState)
                    command.UserCallback(list, &command);
                continue;
            }
            // ClipRect holds left, top, right, bottom in x, y, z, w, in ImGui's display space.
            // With origin 0, scale 1 and a picture 720 high, a clip from y 100 to 300 becomes a
            // scissor box starting at row 420, 200 rows high.
            const float x0 = (command.ClipRect.x - origin.x) * scale.x;
            const float y0 = (command.ClipRect.y - origin.y) * scale.y;
            const float x1 = (command.ClipRect.z - origin.x) * scale.x;
            const float y1 = (command.ClipRect.w - origin.y) * scale.y;
            // Nothing would be visible, and glScissor rejects a negative width or height with an
            // error.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL's scissor counts rows from the bottom.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(command.GetTexID())));
            // IdxOffset counts indices but GL wants a byte offset into the bound element buffer:
            // with 2-byte indices, offset 300 becomes 600. The index type follows ImGui's build
            // setting for ImDrawIdx.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    glBindVertexArray(0);
    // A scissor box left enabled would also clip the next glClear and scene draws. Depth testing
    // comes back on, while face culling stays off.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace backends::render
