#pragma once
// A picture of the coffee plant at a time of its season, drawn headless. Shared by
// `coffee-ar render`, the render tests and the render benchmark.

#include <string>

#include "app/scenes/PlantScene.h"
#include "backends/render/GlesRenderer.h"
#include "platform/io/Image.h"

namespace app {

struct PlantRenderOptions {
    SeasonOptions season;    // configuration, seed, fruit factor, quality; steps = plant steps per season
    float plantTime = 1.0f;  // grow to this plant time, 0..1
    int width = 1080;        // pixels
    int height = 2340;       // pixels
    std::string outFile;     // PNG to write; empty = keep the picture in memory only
    bool drawGround = true;  // the table disk under the plant
};

struct PlantRenderResult {
    platform::Image picture;  // the frame drawn, top row first
    backends::render::FrameStats stats;
    float plantTime = 0.0f;  // the plant's PlantTime when drawn
    int width = 0, height = 0;
    bool badInput = false;  // on failure: the input was bad (configuration, output path), not the run
};

// Grows, frames and draws the plant. false and `error` filled (bad configuration or output
// path, with `badInput` set; no GL context, a plant gone non-finite, a failed write) on
// failure; the output file is then left as it was.
bool RenderPlantPicture(const PlantRenderOptions& options, PlantRenderResult& result, std::string& error);

}  // namespace app
