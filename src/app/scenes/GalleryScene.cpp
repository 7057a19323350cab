/*
 * Builds the gallery screen in code: a canvas of fixed sample elements laid out in 1080 x 2340
 * reference pixels, and a camera with a particle burst in the 3-D scene behind it.
 * RegisterGalleryScene only stores a builder; BuildGallery runs when the scene is built and writes
 * pointers to selected elements into the caller's GalleryObjects. The small helpers each make an
 * object or add a component and return it for further set-up. Positions are absolute numbers, so
 * moving one element means checking its neighbours by hand. Nothing here starts the burst or
 * presses a button; that is left to whoever holds the pointers.
 */
#include "app/scenes/GalleryScene.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/Scene.h"
#include "platform/SceneRegistry.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/ParticleSystemRenderer.h"
#include "platform/math/Transcendental.h"
#include "platform/ui/Ui.h"

namespace app {
namespace {

using platform::Vector2;

constexpr platform::Color kInk{0.16f, 0.11f, 0.08f, 1.0f};  // dark coffee brown text
// The particle burst's centre on the reference canvas (pixels from the bottom-left corner).
constexpr Vector2 kBurstCentre = kGalleryBurstCentre;
// Written as 8-bit channel values over 255, since Color takes its channels from 0 to 1.
constexpr platform::Color kStarGold{215.0f / 255.0f, 175.0f / 255.0f, 98.0f / 255.0f, 1.0f};

// An element placed by its centre in reference pixels from the canvas's bottom-left corner.
platform::SceneObject* Element(const char* name, platform::Transform& parent, Vector2 centre, Vector2 size) {
    platform::SceneObject* object = platform::CreateObject(name, &parent);
    // Both anchors sit in the parent's bottom-left corner and the pivot in the element's middle,
    // so the position given is that of its centre. Inside a panel the coordinates therefore count
    // from the panel's corner, not the canvas's.
    object->AddComponent<platform::RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
    return object;
}

// An element filling its parent, `inset` reference pixels in from each side.
platform::SceneObject* Inside(const char* name, platform::Transform& parent, float inset) {
    platform::SceneObject* object = platform::CreateObject(name, &parent);
    // With the anchors on opposite corners the size is a difference from the parent's, so the
    // inset is taken off twice, once for each side: 8 in a 560 x 60 bar leaves 544 x 44.
    object->AddComponent<platform::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                                         {-2 * inset, -2 * inset});
    return object;
}

platform::TextLabel* Label(platform::SceneObject* object, std::string text, float size,
                           platform::TextAnchor alignment = platform::TextAnchor::UpperLeft) {
    auto* label = object->AddComponent<platform::TextLabel>();
    label->SetText(std::move(text));
    label->fontSize = size;
    label->alignment = alignment;
    label->SetColor(kInk);
    // Texts take no touches, so a label lying over a control does not block it.
    label->raycastTarget = false;
    return label;
}

platform::UiImage* Picture(platform::SceneObject* object, const std::shared_ptr<platform::Sprite>& sprite) {
    auto* image = object->AddComponent<platform::UiImage>();
    image->sprite = sprite;
    return image;
}

platform::Button* RoundButton(const char* name, platform::Transform& parent, Vector2 centre,
                              const GallerySprites& sprites, const char* caption) {
    platform::SceneObject* object = Element(name, parent, centre, {220, 220});
    Picture(object, sprites.button);
    auto* button = object->AddComponent<platform::Button>();
    // The caption is a sibling of the button, not its child, so it is placed in the parent's
    // coordinates. The button reaches 110 below its centre and the caption covers 120 to 180
    // below, which leaves a gap of 10.
    Label(Element("Caption", parent, centre + Vector2{0, -150}, {300, 60}), caption, 36,
          platform::TextAnchor::MiddleCenter);
    return button;
}

// A camera at the origin looking along +z, and 300 sparkles bursting from a point 4 m in front
// of it that the camera sees at `centre` of the reference canvas.
platform::ParticleSystem* BurstOfSparkles(Vector2 centre) {
    platform::SceneObject* eye = platform::CreateObject("Camera");
    auto* camera = eye->AddComponent<platform::Camera>();
    camera->isMainCamera = true;
    constexpr float kDistance = 4.0f;
    // Half the height the camera sees at kDistance. The field of view is in degrees and is halved
    // and turned into radians for Tan.
    const float halfHeight = kDistance * platform::Tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float aspect = 1080.0f / 2340.0f;
    // Maps canvas pixels to the view at that distance: 0 to 1 across the canvas becomes -1 to 1,
    // times the half extent. For {540, 1570} x is 0, and y is (0.671 - 0.5) * 2, about 0.34 of
    // halfHeight above the middle. The aspect is fixed, so the burst meets its canvas point only
    // in a picture of 1080 x 2340 proportions.
    const platform::Vector3 at{(centre.x / 1080.0f - 0.5f) * 2.0f * halfHeight * aspect,
                               (centre.y / 2340.0f - 0.5f) * 2.0f * halfHeight, kDistance};

    platform::SceneObject* object = platform::CreateObject("Sparkles");
    object->GetTransform().SetPosition(at);
    auto* burst = object->AddComponent<platform::ParticleSystem>();
    // Does not start by itself: the holder of the returned pointer decides when the sparkles fly.
    burst->main.playOnAwake = false;
    burst->main.loop = false;
    burst->main.startColor = {1.0f, 0.80f, 0.35f, 1.0f};
    burst->main.startLifetime = 3.0f;
    burst->main.startSpeed = 0.5f;
    burst->main.startSize = 0.05f;
    burst->main.gravityModifier = 0.02f;
    // Must be at least the burst's count below, or part of the burst would be cut off.
    burst->main.maxParticles = 300;
    // No steady stream: every sparkle comes from the single burst at time 0.
    burst->emission.rateOverTime = 0.0f;
    burst->emission.bursts = {{.time = 0.0f, .count = 300}};
    burst->shape.shapeType = platform::ParticleShapeType::Sphere;
    burst->shape.radius = 0.05f;
    auto* renderer = object->AddComponent<platform::ParticleSystemRenderer>();
    renderer->SetSharedMaterial(std::make_shared<platform::Material>("Particle", "sparkle"));
    return burst;
}

void BuildGallery(const GallerySprites& sprites, GalleryObjects& objects) {
    // Clears the pointers of an earlier build, whose objects may be gone, before new ones are
    // filled in. The struct owns nothing it points to.
    objects = {};
    platform::SceneObject* root = platform::CreateObject("Canvas");
    root->AddComponent<platform::RectTransform>();
    root->AddComponent<platform::Canvas>();
    platform::Transform& canvas = root->GetTransform();

    // 1. Texts on a light panel: a title, then six languages with markup and accents.
    platform::SceneObject* textPanel = Element("TextPanel", canvas, {540, 1990}, {1000, 580});
    objects.textPanel = Picture(textPanel, sprites.panel);
    objects.title = Label(Element("Title", textPanel->GetTransform(), {500, 500}, {880, 90}),
                          "<b>UI gallery</b>", 64, platform::TextAnchor::MiddleCenter);
    platform::SceneObject* languages = platform::CreateObject("Languages", &textPanel->GetTransform());
    // Stretched over the 1000 x 580 panel, less 100 and 180, and moved down 50: a block 900 x 400
    // that covers heights 40 to 440. The title's lower edge is at 455, so the two stay apart.
    languages->AddComponent<platform::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -50},
                                                            {-100, -180});
    Label(languages,
          "<b>Grow</b> your coffee plant through one season.\n"
          "<color=#b0151fff>Lass</color> deine Kaffeepflanze wachsen: Blüten, Früchte, Größe.\n"
          "¡Haz <size=50>crecer</size> tu cafeto! Años de café, señal, niño.\n"
          "Fais pousser ton caféier : été, forêt, <b>récolte</b>.\n"
          "Coltiva la tua pianta di caffè: più ciliegie!\n"
          "Cultive seu cafeeiro: colheita, ação, coração.\n"
          "Unknown tags stay as written: <i>italic</i>.",
          36);

    // 2. Gauges: a ring filled radially to 0.3, a bar filled horizontally, a vertical one.
    platform::SceneObject* ringBack = Element("RingBack", canvas, {230, 1260}, {300, 300});
    // The same ring at quarter strength, with the same centre and size as the gauge made after it,
    // so the unfilled part of the circle stays visible.
    Picture(ringBack, sprites.ring)->SetColor({1, 1, 1, 0.25f});
    objects.radialGauge = Picture(Element("RadialGauge", canvas, {230, 1260}, {300, 300}), sprites.ring);
    objects.radialGauge->type = platform::ImageType::Filled;
    objects.radialGauge->fillMethod = platform::FillMethod::Radial360;
    objects.radialGauge->fillOrigin = 0;
    // 0.3 of the full circle is an arc of 108 degrees. The caption in the ring is a fixed text and
    // does not follow this value.
    objects.radialGauge->SetFillAmount(0.3f);
    Label(Element("RingValue", canvas, {230, 1260}, {200, 80}), "<b>0.3</b>", 48,
          platform::TextAnchor::MiddleCenter);

    platform::SceneObject* barBack = Element("BarBack", canvas, {700, 1330}, {560, 60});
    barBack->AddComponent<platform::UiImage>()->SetColor({0.35f, 0.30f, 0.26f, 1.0f});
    auto* bar = Inside("BarFill", barBack->GetTransform(), 8)->AddComponent<platform::UiImage>();
    bar->SetColor({0.36f, 0.62f, 0.25f, 1.0f});
    bar->type = platform::ImageType::Filled;
    bar->fillMethod = platform::FillMethod::Horizontal;
    // 0.62 of the 544 pixels inside the inset, about 337. The caption's 62 % is written by hand
    // and has to be changed along with it.
    bar->SetFillAmount(0.62f);
    Label(Element("BarCaption", canvas, {700, 1410}, {560, 60}), "Season 62 %", 36);

    platform::SceneObject* columnBack = Element("ColumnBack", canvas, {1025, 1260}, {50, 300});
    columnBack->AddComponent<platform::UiImage>()->SetColor({0.35f, 0.30f, 0.26f, 1.0f});
    auto* column = Inside("ColumnFill", columnBack->GetTransform(), 8)->AddComponent<platform::UiImage>();
    column->SetColor({0.18f, 0.50f, 0.85f, 1.0f});
    column->type = platform::ImageType::Filled;
    column->fillMethod = platform::FillMethod::Vertical;
    // The fill is 34 x 284 inside the inset, so 0.4 stands about 114 pixels high.
    column->SetFillAmount(0.4f);

    // 3. A slider.
    platform::SceneObject* slider = Element("Slider", canvas, {700, 1190}, {560, 40});
    slider->AddComponent<platform::UiImage>()->SetColor({0.80f, 0.74f, 0.66f, 1.0f});
    auto* fill = Inside("Fill", slider->GetTransform(), 0);
    fill->AddComponent<platform::UiImage>()->SetColor({0.55f, 0.36f, 0.23f, 1.0f});
    // Neither the fill nor the handle takes touches, so they do not cover the slider object
    // beneath, which carries the control.
    fill->GetComponent<platform::UiImage>()->raycastTarget = false;
    platform::SceneObject* handle = platform::CreateObject("Handle", &slider->GetTransform());
    // Stretched over the slider's height plus 30: 40 + 30 = 70, equal to the width, so the round
    // sprite is not distorted. Changing the slider's height changes this as well.
    handle->AddComponent<platform::RectTransform>()->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {70, 30});
    Picture(handle, sprites.button)->raycastTarget = false;
    auto* sliderControl = slider->AddComponent<platform::Slider>();
    // Both rectangles are handed over before SetValue, so the control already knows its parts when
    // the value arrives.
    sliderControl->fillRect = fill->GetComponent<platform::RectTransform>();
    sliderControl->handleRect = handle->GetComponent<platform::RectTransform>();
    sliderControl->SetValue(0.7f);

    // 4. Buttons: normal, pressed (the gallery's finger holds it), not interactable.
    objects.normalButton = RoundButton("NormalButton", canvas, {220, 820}, sprites, "normal");
    // Built just like the normal one; the pointer is kept so that the press can be made from
    // outside.
    objects.pressedButton = RoundButton("PressedButton", canvas, {540, 820}, sprites, "pressed");
    RoundButton("DisabledButton", canvas, {860, 820}, sprites, "disabled")->SetInteractable(false);

    // 5. A panel at half alpha over a stripe, with a plain swatch the tests read.
    platform::SceneObject* stripe = Element("Stripe", canvas, {540, 420}, {1080, 80});
    // The stripe is as wide as the canvas and the panel only 900, so 90 pixels at either end stay
    // uncovered, to compare with the part seen through the panel.
    stripe->AddComponent<platform::UiImage>()->SetColor({0.16f, 0.11f, 0.08f, 1.0f});
    platform::SceneObject* halfPanel = Element("HalfAlphaPanel", canvas, {540, 420}, {900, 360});
    objects.halfAlphaGroup = halfPanel->AddComponent<platform::CanvasGroup>();
    // The group's alpha also applies to its children: the swatch below has alpha 1 of its own and
    // is drawn at 0.5.
    objects.halfAlphaGroup->SetAlpha(0.5f);
    Picture(halfPanel, sprites.panel);
    // Covers heights 90 to 270 in the panel, while the stripe runs behind 140 to 220. A pixel read
    // from the swatch's middle is therefore blended over the stripe, one from its top or bottom 50
    // pixels is not.
    platform::SceneObject* swatch = Element("Swatch", halfPanel->GetTransform(), {160, 180}, {180, 180});
    objects.halfAlphaSwatch = swatch->AddComponent<platform::UiImage>();
    objects.halfAlphaSwatch->SetColor({0.0f, 0.2f, 0.8f, 1.0f});
    Label(Element("HalfCaption", halfPanel->GetTransform(), {560, 180}, {560, 200}),
          "A panel at <b>half alpha</b>: the stripe shows through.", 40);

    // 6. Stars and a cherry.
    for (int i = 0; i < 3; ++i) {
        // Centres at 190, 360 and 530 with a width of 150 leave 20 between the stars. The first
        // two are gold and the third grey, like a result of two stars out of three.
        auto* star = Picture(Element("Star", canvas, {190.0f + 170.0f * i, 140}, {150, 150}), sprites.star);
        star->SetColor(i < 2 ? kStarGold : platform::Color{0.75f, 0.75f, 0.75f, 1.0f});
    }
    Picture(Element("Cherry", canvas, {860, 140}, {170, 170}), sprites.cherry)->preserveAspect = true;

    // 7. A particle burst in the free band between the texts and the gauges: golden sparkles
    // in the 3-D scene, drawn under the UI, as the grow button's particles are.
    objects.burst = BurstOfSparkles(kBurstCentre);
}

}  // namespace

void RegisterGalleryScene(const GallerySprites& sprites, GalleryObjects& objects) {
    // The sprites are captured by value, so the registered builder keeps them alive. The objects
    // are captured by reference: the caller's struct must outlive every build of the scene.
    platform::Scenes::Register("Gallery", [sprites, &objects] { BuildGallery(sprites, objects); });
}

}  // namespace app
