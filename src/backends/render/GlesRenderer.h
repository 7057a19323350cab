#pragma once
// The OpenGL ES 3.0 renderer: draws what the engine layer records, as the main camera sees it.
//
// Can:
//   - mesh renderers and skinned mesh renderers (first blend shape only: the plant's growth),
//     with their shared material and per-renderer property block values;
//   - one directional light (the first active one; its intensity is animated by the game)
//     with a sky/ground ambient term, a ground disk under the scene;
//   - instancing: renderers sharing mesh and material are one draw call, with per-instance
//     transform, blend weight, "_Color", "_AddMul" and "_HealthFactor";
//   - detail levels (platform/Mesh.h): each renderer draws the level its size on the screen
//     asks for; a growth tube's level grows along the path of the full tube's rings;
//   - particle systems after the scene, blended (backends/render/ParticleRenderer.h);
//   - the frame's debug lines (platform/DebugLines.h) as one more draw call over the scene.
//   - the UI of every canvas over everything, in one draw call (backends/render/UiRenderer.h).
// Cannot (yet): textures on meshes, shadows, transparency sorting, more than one light, sub-meshes.
//
// Needs a current GLES 3 context (backends/headless or backends/desktop) for Init, Render and
// Shutdown. The parameters each shader reads are listed in backends/render/Shaders.h.

#include <cstdint>
#include <memory>
#include <string>

#include "backends/render/UiRenderer.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace backends::render {

struct FrameStats {
    int drawCalls = 0;      // glDraw* calls of the frame, ground included (a batch drawn in parts: once)
    int instances = 0;      // renderers drawn
    int64_t triangles = 0;  // triangles submitted, all instances
    int batches = 0;        // distinct mesh and material pairs drawn
    int particles = 0;      // particles drawn
    UiFrameStats ui;        // the UI pass (its draw calls are counted in drawCalls too)
};

struct RendererSettings {
    platform::Color background{0.80f, 0.84f, 0.88f, 1.0f};   // clear colour: a pale room wall
    bool drawGround = true;                                  // a table-top disk at y = 0
    platform::Color groundColor{0.55f, 0.42f, 0.30f, 1.0f};  // wooden table
    float groundRadius = 1.2f;                               // metres
    platform::Vector3 groundCenter{0.0f, 0.0f, 0.0f};        // world position of the disk
    platform::Color ambientSky{0.42f, 0.45f, 0.50f, 1.0f};   // light from above, added to every surface
    platform::Color ambientGround{0.22f, 0.19f, 0.16f, 1.0f};
    // 0: draw each batch in one call. Otherwise a batch is drawn in parts of about this many
    // triangles and each part is finished before the next: a software rasteriser keeps every
    // triangle it has binned until it draws them, so the grown plant at the phone's size holds
    // tens of megabytes for the frame. Headless views set it (their one screenshot frame is
    // the run's peak of memory); the window, which wants its frames soon, leaves it at 0.
    int64_t finishEveryTriangles = 0;
};

class GlesRenderer {
public:
    GlesRenderer();
    ~GlesRenderer();
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // Compiles the programs and makes the buffers. false and `error` filled on failure.
    bool Init(std::string& error);
    void Shutdown();

    RendererSettings& Settings() { return settings_; }
    // The UI pass, drawn over the scene (backends/render/UiRenderer.h).
    UiRenderer& Ui() { return ui_; }

    // Draws the scene into the framebuffer bound now, of `width` x `height` pixels. Sets the
    // main camera's pixel size. Without a main camera only the background is drawn.
    // The same as Record() then Submit().
    FrameStats Render(int width, int height);

    // The two halves of a frame. Record gathers the visible renderers and sorts them into
    // batches with their instance data (no GL call); Submit clears, uploads the instance data
    // and issues one draw per batch. Split so the game's own cost can be measured apart from
    // the driver's.
    void Record(int width, int height);
    FrameStats Submit(int width, int height);
    const FrameStats& LastStats() const { return lastStats_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    RendererSettings settings_;
    FrameStats lastStats_;
    UiRenderer ui_;
};

}  // namespace backends::render
