/*
 * Runs a whole small game without a window to get one picture: load the sprites, open the headless
 * view, start an engine, load the gallery scene, hold a finger on one button, step, draw, read
 * back. The layout is copied out last, while the engine and the scene's objects still exist. Each
 * early return fills `error`.
 */
#include "app/tools/GalleryPicture.h"

#include "backends/headless/HeadlessView.h"
#include "backends/render/SvgSprite.h"
#include "platform/Engine.h"
#include "platform/SceneRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"
#include "platform/ui/Ui.h"

namespace app {

bool DrawGallery(int width, int height, GalleryPicture& out, std::string& error, bool& badInput) {
    badInput = false;
    backends::render::InstallSvgSpriteDecoder();
    GallerySprites sprites;
    // A failure here or in the font check below comes from the assets and sets badInput; a view
    // that cannot start leaves it false.
    if (!LoadGallerySprites(DefaultAssetsFolder() + "/ui", sprites, error)) {
        badInput = true;
        return false;
    }
    backends::HeadlessView view;
    if (!view.Init({.width = width, .height = height})) {
        error = view.Error();
        return false;
    }
    if (!view.Renderer().Ui().FontError().empty()) {
        error = view.Renderer().Ui().FontError();
        badInput = true;
        return false;
    }
    platform::Engine engine;
    platform::Screen::SetSize(width, height);
    platform::InputSystem::Attach(engine);
    GalleryObjects objects;
    RegisterGalleryScene(sprites, objects);
    platform::Scenes::Load("Gallery");
    // Hold the pressed button down, as a finger on the screen would.
    const platform::Vector3 at = objects.pressedButton->GetTransform().Position();
    platform::HeadlessInput finger;
    // Not released before the return, so the button is still held when the picture is drawn and
    // IsPressed is read.
    finger.Press({at.x, at.y});
    // The burst flies apart for a third of a second before the picture is taken.
    objects.burst->Play();
    for (int frame = 0; frame < 20; ++frame) engine.Step();
    out.stats = view.RenderNow();
    view.ReadPicture(out.picture);

    auto rectOf = [](const platform::Component& c) {
        return c.Object().GetComponent<platform::RectTransform>()->ScreenRect();
    };
    out.layout.title = rectOf(*objects.title);
    out.layout.radialGauge = rectOf(*objects.radialGauge);
    out.layout.halfAlphaSwatch = rectOf(*objects.halfAlphaSwatch);
    out.layout.pressedButton = rectOf(*objects.pressedButton).Center();
    out.layout.normalButton = rectOf(*objects.normalButton).Center();
    out.layout.pressedButtonHeld = objects.pressedButton->IsPressed();
    // Scales the centre from a 1080 x 2340 layout to the picture: at 540 x 1170 both coordinates
    // halve.
    out.layout.burstCentre = {kGalleryBurstCentre.x * width / 1080.0f,
                              kGalleryBurstCentre.y * height / 2340.0f};
    return true;
}

}  // namespace app
