// `coffee-ar gallery`: the UI gallery (app/scenes/GalleryScene.h) drawn headless into a PNG file.

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "app/commands/CommandOptions.h"
#include "app/commands/Commands.h"
#include "app/tools/GalleryPicture.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"

namespace app {
namespace {

// RunCommand calls this before parsing, so it only binds the options; their values are read in the
// returned function.
CommandRun SetUpGallery(CLI::App& command) {
    struct Options {
        std::string out;
        std::string size = "1080x2340";
    };
    // CLI11 writes into these fields after this function has returned, so the returned function
    // shares ownership to keep them alive.
    auto options = std::make_shared<Options>();
    command.add_option("--out", options->out, "PNG file to write (a new file, or a regular file to replace)")
        ->required();
    command.add_option("--size", options->size, "picture size WIDTHxHEIGHT in pixels")->capture_default_str();
    return [options]() -> int {
        const auto size = ParsePictureSize(options->size);
        if (!size) {
            std::cerr << "coffee-ar gallery: --size " << Quoted(options->size)
                      << " is not WIDTHxHEIGHT with each side 16..8192 pixels (e.g. 1080x2340)\n";
            return kExitBadInput;
        }
        const auto [width, height] = *size;
        std::string error;
        // Checked before drawing, so an unusable target costs no rendering and counts as bad
        // input; a write that fails later is a failed run.
        if (!platform::CheckWriteTarget(options->out, error)) {
            std::cerr << "coffee-ar gallery: --out: " << error << "\n";
            return kExitBadInput;
        }
        GalleryPicture picture;
        bool badInput = false;
        if (!DrawGallery(width, height, picture, error, badInput)) {
            std::cerr << "coffee-ar gallery: " << error << "\n";
            // DrawGallery tells through badInput which of the two statuses its failure deserves.
            return badInput ? kExitBadInput : kExitFailure;
        }
        std::vector<uint8_t> png;
        // Writing is tried only once encoding has succeeded, and error holds the message of
        // whichever step failed.
        if (!platform::EncodePng(picture.picture, png, error) ||
            !platform::WriteFileAtomic(options->out, png, error)) {
            std::cerr << "coffee-ar gallery: " << error << "\n";
            return kExitFailure;
        }
        // The summary goes to standard error, so this command itself prints nothing on standard
        // output.
        std::cerr << "coffee-ar gallery: wrote " << Quoted(options->out) << " (" << width << "x" << height
                  << ", UI in " << picture.stats.ui.drawCalls << " draw call(s), " << picture.stats.ui.quads
                  << " quads, " << picture.stats.ui.glyphs << " glyphs)\n";
        return kExitSuccess;
    };
}

// Initialising this constant registers the command during static initialisation. Rank 0 keeps it
// from being the fallback, as RunCommand considers only ranks above zero.
[[maybe_unused]] const bool registered = RegisterCommand({
    .name = "gallery",
    .description = "draw the UI gallery (every kind of UI element) headless into a PNG picture",
    .defaultRank = 0,
    .setup = SetUpGallery,
});

}  // namespace
}  // namespace app
