/*
 * Turns the UI's images and labels into one list of coloured, textured triangles and draws them in
 * a single call. Record lays out the canvases and walks the UI, appending triangles in walk order
 * and writing sprites not yet held into an atlas texture; Submit uploads changed glyph rows and
 * the vertices, then draws. Sprites and glyphs have an atlas each, and every vertex says which to
 * sample, so the order is kept without switching textures. Init must succeed first, and Record
 * needs a current GL context too, since it writes sprites to their texture.
 */
#include "backends/render/UiRenderer.h"

#include "backends/render/GlProgram.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "backends/render/FreeTypeFont.h"
#include "backends/render/SvgSprite.h"
#include "backends/render/UiAtlas.h"
#include "platform/Console.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiWalk.h"

namespace backends::render {

namespace {

constexpr int kSpriteAtlasSize = 2048;
constexpr int kGlyphAtlasSize = 1024;
constexpr size_t kKeptScratchBytes = 256 * 1024;  // a sprite rasterising buffer kept up to this
// With its gap the largest sprite takes 1026 texels, so it fits an emptied atlas beside the white
// block's 6: 1032 of 2048.
constexpr int kLargestSprite = 1024;              // texels a side; larger sprites are drawn from this size

const char* const kUiVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0 samples the sprite atlas, mode 1 takes the glyph atlas as coverage.
const char* const kUiFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
in vec2 vUv;
in vec4 vColor;
in float vMode;
out vec4 fragColor;
void main() {
    if (vMode < 0.5) {
        fragColor = texture(uSprites, vUv) * vColor;
    } else {
        fragColor = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
    }
}
)";

// Nine floats, 36 bytes, whose layout the attribute pointers in Init follow. Changing a field
// means changing Init and the vertex shader's inputs with it.
struct UiVertex {
    float x, y;        // screen pixels
    float u, v;        // atlas
    float r, g, b, a;  // straight alpha
    float mode;        // 0 sprite, 1 glyph
};

struct SpriteKey {
    const void* document;
    int width, height;
    bool operator==(const SpriteKey&) const = default;
};
struct SpriteKeyHash {
    size_t operator()(const SpriteKey& k) const {
        return std::hash<const void*>()(k.document) ^ (static_cast<size_t>(k.width) * 73856093u) ^
               (static_cast<size_t>(k.height) * 19349663u);
    }
};
struct SpriteEntry {
    AtlasRect rect;
    unsigned generation = 0;
    std::weak_ptr<const void> document;  // so a freed document's address is never mistaken
};

// No pixels are passed, so the contents start undefined. There are no mipmaps, so the minifying
// filter must be one that needs none, or the texture would be incomplete.
GLuint MakeTexture(GLenum internalFormat, GLenum format, int size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), size, size, 0, format,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Sends whole atlas rows, so the source is one unbroken block starting at the first dirty row: for
// the glyph atlas and row 10 that is byte 10 * 1024 * 1 = 10240.
void Upload(UiAtlas& atlas, GLuint texture, GLenum format) {
    if (!atlas.Dirty()) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int top = atlas.DirtyTop();
    const int rows = atlas.DirtyBottom() - top;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, atlas.Size(), rows, format, GL_UNSIGNED_BYTE,
                    atlas.Texels() + static_cast<size_t>(top) * atlas.Size() * atlas.BytesPerTexel());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    atlas.MarkUploaded();
}

platform::Vector2 XY(platform::Vector3 v) { return {v.x, v.y}; }

}  // namespace

// Everything that lives from Init to Shutdown. The sprite atlas's sink captures this, and Init
// hands out a pointer to the font inside, so a State has to stay at one address: the unique_ptr
// moves, not the State.
struct UiRenderer::State {
    GLuint program = 0;
    GLint uScreen = -1;
    GLuint vertexArray = 0, vertexBuffer = 0;
    size_t vertexCapacity = 0;
    GLuint spriteTexture = 0, glyphTexture = 0;

    // Written straight into its texture: the texture is the sprite atlas's only copy.
    UiAtlas spriteAtlas{kSpriteAtlasSize, 4,
                        [this](const AtlasRect& rect, const uint8_t* pixels) { WriteSprite(rect, pixels); }};
    UiAtlas glyphAtlas{kGlyphAtlasSize, 1};
    FreeTypeFont font{glyphAtlas};
    std::string fontError;
    // DrawImage recognises this rect by its address. The block is lost with each Clear of the
    // atlas, so PlaceWhite has to follow.
    AtlasRect white;  // a block of white texels for plain-colour images

    std::unordered_map<SpriteKey, SpriteEntry, SpriteKeyHash> sprites;
    std::vector<uint8_t> rasterScratch;
    // Rebuilt by Record and left in place by Submit, so a second Submit draws the same vertices
    // again.
    std::vector<UiVertex> vertices;
    UiFrameStats stats;

    // Runs while the frame is recorded: the texture bound before is bound again after.
    void WriteSprite(const AtlasRect& rect, const uint8_t* pixels) const {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, spriteTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }

    // Zeros in the whole sprite texture, as a kept atlas's first upload gives, a band of rows
    // at a time.
    void ClearSpriteTexture() const {
        constexpr int kBandRows = 64;
        const std::vector<uint8_t> zeros(static_cast<size_t>(kSpriteAtlasSize) * kBandRows * 4, 0);
        for (int top = 0; top < kSpriteAtlasSize; top += kBandRows)
            WriteSprite({0, top, kSpriteAtlasSize, std::min(kBandRows, kSpriteAtlasSize - top)},
                        zeros.data());
    }

    // Called on an empty atlas, where the padded 6 x 6 block fits, so Allocate's result needs no
    // check. White times the vertex colour gives the plain colour, which lets images without a
    // sprite share the sprite path in the shader.
    void PlaceWhite() {
        spriteAtlas.Allocate(4, 4, white);
        const std::vector<uint8_t> texels(4 * 4 * 4, 255);
        spriteAtlas.Write(white, texels.data());
    }

    // The atlas rect of the sprite drawn at width x height pixels; nullptr if it cannot be drawn.
    const AtlasRect* SpriteRect(const platform::Sprite& sprite, float width, float height);
    // Appends a triangle; points and texture coordinates are given per vertex.
    void Triangle(const std::array<platform::Vector2, 3>& p, const std::array<platform::Vector2, 3>& uv,
                  const platform::Color& c, float mode) {
        for (int i = 0; i < 3; ++i)
            vertices.push_back({p[i].x, p[i].y, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a, mode});
    }
    void DrawImage(const platform::UiImage& image, const platform::UiGroupState& group);
    void DrawLabel(const platform::TextLabel& label, const platform::UiGroupState& group);
};

// Looks the sprite up by document and rounded size, and on a miss rasterises it, finds room and
// writes it to the texture. The pointer returned points into the map: later insertions leave it
// valid, but clearing the map does not, so it is to be used before the next call.
const AtlasRect* UiRenderer::State::SpriteRect(const platform::Sprite& sprite, float width, float height) {
    // Rasterised a little larger than drawn (to the next 4 texels), so a pulse or a resize of a
    // few pixels does not draw it again.
    const int w = std::clamp((static_cast<int>(std::ceil(width)) + 3) / 4 * 4, 4, kLargestSprite);
    // A height of 101 becomes (101 + 3) / 4 * 4 = 104, and 104 stays 104. Anything above 1024 is
    // rasterised at 1024 and stretched when drawn.
    const int h = std::clamp((static_cast<int>(std::ceil(height)) + 3) / 4 * 4, 4, kLargestSprite);
    const SpriteKey key{sprite.vector.get(), w, h};
    auto found = sprites.find(key);
    if (found != sprites.end() && found->second.generation == spriteAtlas.Generation() &&
        !found->second.document.expired())
        return &found->second.rect;
    // Rasterising comes before allocating, so a failure takes no atlas space. A failure is not
    // remembered: the sprite is tried again the next time it is drawn.
    if (!RasterizeSvgSprite(sprite, w, h, rasterScratch)) return nullptr;
    AtlasRect rect;
    // The shelves cannot free single rects, so a full atlas is emptied whole. The map is cleared
    // because its rects are gone, and the white block goes back first.
    if (!spriteAtlas.Allocate(w, h, rect)) {
        spriteAtlas.Clear();
        sprites.clear();
        PlaceWhite();
        if (!spriteAtlas.Allocate(w, h, rect)) return nullptr;
    }
    spriteAtlas.Write(rect, rasterScratch.data());
    // A full-screen sprite's texels (4 MB at the phone's size) are not kept for the next one:
    // sprites are drawn once and then found in the atlas.
    if (rasterScratch.capacity() > kKeptScratchBytes) std::vector<uint8_t>().swap(rasterScratch);
    SpriteEntry& entry = sprites[key];
    entry = {rect, spriteAtlas.Generation(), sprite.vector};
    return &entry.rect;
}

// Multiplies the colours, fits the sprite into the rect, gets its place in the atlas and appends
// triangles for the part the fill shows. Positions are built from a corner and two edge vectors,
// so a rotated image needs no special case.
void UiRenderer::State::DrawImage(const platform::UiImage& image, const platform::UiGroupState& group) {
    const platform::RectTransform* rect = image.Rect();
    if (!rect) return;
    platform::Color color = image.Color();
    const platform::Color tint = image.Tint();
    color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * group.alpha};
    if (color.a <= 0.0f) return;
    const auto corners = rect->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
    platform::Vector2 origin = XY(corners[0]);
    platform::Vector2 across = XY(corners[3]) - origin;
    platform::Vector2 up = XY(corners[1]) - origin;
    const float width = across.Magnitude();
    const float height = up.Magnitude();
    // Besides skipping what is too small to see, this keeps the divisions by width and height
    // below away from zero.
    if (width < 0.5f || height < 0.5f) return;

    // The texture: the sprite at the size drawn, or the white block.
    const platform::Sprite* sprite = image.ActiveSprite();
    const AtlasRect* region = &white;
    if (sprite) {
        if (image.preserveAspect && sprite->size.x > 0.0f && sprite->size.y > 0.0f) {
            const float aspect = sprite->size.x / sprite->size.y;
            // A 200 x 100 rect with a square sprite has ratio 2 against 1, so keep is 100 * 1 /
            // 200 = 0.5: the sprite is 100 wide and starts a quarter of the way across. The other
            // branch centres it vertically in the same way.
            if (width / height > aspect) {
                const float keep = height * aspect / width;
                origin = origin + across * ((1.0f - keep) * 0.5f);
                across = across * keep;
            } else {
                const float keep = width / aspect / height;
                origin = origin + up * ((1.0f - keep) * 0.5f);
                up = up * keep;
            }
        }
        region = SpriteRect(*sprite, across.Magnitude(), up.Magnitude());
        if (!region) return;
    }
    // Clamped half a texel inside the rect: the outermost samples are the sprite's own edge.
    const float size = static_cast<float>(kSpriteAtlasSize);
    // For a rect at x = 1 and 4 wide, u runs from texel 1.5 to 4.5, the centres of its first and
    // last texels.
    float u0 = (static_cast<float>(region->x) + 0.5f) / size;
    float u1 = (static_cast<float>(region->x + region->width) - 0.5f) / size;
    float t0 = (static_cast<float>(region->y) + 0.5f) / size;
    float t1 = (static_cast<float>(region->y + region->height) - 0.5f) / size;
    if (region == &white) {
        // One texel in the middle of the block, so filtering never reaches past its edge.
        u0 = u1 = (static_cast<float>(white.x) + 2.0f) / size;
        t0 = t1 = (static_cast<float>(white.y) + 2.0f) / size;
    }
    // (s, t) in 0..1 over the rect, t up; the atlas keeps the sprite's top row first.
    auto at = [&](platform::Vector2 st) { return origin + across * st.x + up * st.y; };
    auto uv = [&](platform::Vector2 st) {
        return platform::Vector2{u0 + (u1 - u0) * st.x, t1 + (t0 - t1) * st.y};
    };
    auto piece = [&](platform::Vector2 a, platform::Vector2 b, platform::Vector2 c) {
        Triangle({at(a), at(b), at(c)}, {uv(a), uv(b), uv(c)}, color, 0.0f);
    };
    // Takes the covered range across and up in 0..1. Positions and texture coordinates come from
    // the same numbers, so a partial fill cuts the picture off and does not squeeze it.
    auto box = [&](float s0, float s1, float v0, float v1) {
        piece({s0, v0}, {s1, v0}, {s1, v1});
        piece({s0, v0}, {s1, v1}, {s0, v1});
        ++stats.quads;
    };

    const float fill = image.FillAmount();
    // A Simple image ignores the fill amount, so this comes before the test for an empty fill.
    if (image.type == platform::ImageType::Simple) {
        box(0.0f, 1.0f, 0.0f, 1.0f);
        return;
    }
    if (fill <= 0.0f) return;
    switch (image.fillMethod) {
        case platform::FillMethod::Horizontal:
            // Origin 1 fills from the right: a fill of 0.25 covers 0.75 to 1. Other values fill
            // from the left.
            if (image.fillOrigin == 1)
                box(1.0f - fill, 1.0f, 0.0f, 1.0f);
            else
                box(0.0f, fill, 0.0f, 1.0f);
            return;
        case platform::FillMethod::Vertical:
            if (image.fillOrigin == 1)
                box(0.0f, 1.0f, 1.0f - fill, 1.0f);
            else
                box(0.0f, 1.0f, 0.0f, fill);
            return;
        case platform::FillMethod::Radial360: {
            // A fan around the centre, through the rect's edge from the origin's edge middle,
            // corners included, to the angle the fill reaches.
            static constexpr float kStart[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
            // Angles run anticlockwise from the right, in the rect's own unit square. An origin
            // outside 0..3 is clamped so the table is not read past its ends.
            const float start = kStart[std::clamp(image.fillOrigin, 0, 3)];
            const float direction = image.fillClockwise ? -1.0f : 1.0f;
            const float sweep = fill * 360.0f;
            auto edgePoint = [](float degrees) {
                const float r = degrees * 3.14159265f / 180.0f;
                const float dx = std::cos(r), dy = std::sin(r);
                // Stretches the direction until its longer component reaches 0.5, the edge of the
                // unit square: at 45 degrees both are 0.707, k is 0.707 and the point is the
                // corner (1, 1).
                const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
                return platform::Vector2{0.5f + dx * k, 0.5f + dy * k};
            };
            const platform::Vector2 centre{0.5f, 0.5f};
            platform::Vector2 previous = edgePoint(start);
            float done = 0.0f;
            // Each pass adds one triangle, up to the next corner or the end of the sweep.
            // Clockwise from the bottom with a fill of 0.25, the sweep is 90 degrees: 45 to the
            // bottom-left corner, then 45 to the middle of the left edge.
            while (done < sweep) {
                // The next corner along the sweep (corners sit at 45 + 90 k degrees).
                const float angle = start + direction * done;
                // fmod keeps the sign of its first argument, so adding 90 and taking it again
                // brings the distance into 0..90. Clockwise at -90, the inner value is -135, which
                // gives -45 and then 45.
                const float toCorner = image.fillClockwise
                                           ? std::fmod(std::fmod(angle - 45.0f, 90.0f) + 90.0f, 90.0f)
                                           : std::fmod(std::fmod(45.0f - angle, 90.0f) + 90.0f, 90.0f);
                // Standing on a corner gives a distance of about 0. Taking 90 instead moves on to
                // the next corner, where a zero step would loop forever.
                const float step = std::min(toCorner > 1e-4f ? toCorner : 90.0f, sweep - done);
                done += step;
                const platform::Vector2 next = edgePoint(start + direction * done);
                if (image.fillClockwise)
                    piece(centre, next, previous);
                else
                    piece(centre, previous, next);
                previous = next;
            }
            ++stats.quads;
            return;
        }
    }
}

// Lays the text out at the label's pixel scale and appends two triangles a glyph. Glyph offsets
// are measured down from the top left of the rect's screen bounds, while screen y goes up, so
// glyph.y is subtracted.
void UiRenderer::State::DrawLabel(const platform::TextLabel& label, const platform::UiGroupState& group) {
    const platform::RectTransform* rect = label.Rect();
    if (!rect || !font.IsLoaded() || label.Text().empty()) return;
    const platform::Color tint = label.Tint();
    const platform::Color base = label.Color();
    const float alpha = group.alpha * tint.a;
    if (base.a * alpha <= 0.0f) return;
    const float pixelScale = std::fabs(label.GetTransform().LossyScale().x);
    const platform::TextLayoutResult& layout = label.Layout(pixelScale);
    const platform::Rect box = rect->ScreenRect();
    const float left = box.XMin();
    const float top = box.YMax();
    const float size = static_cast<float>(kGlyphAtlasSize);
    for (const platform::LaidGlyph& glyph : layout.glyphs) {
        const GlyphEntry& entry = font.Get(glyph.codepoint, glyph.bold, glyph.pixelSize);
        if (entry.rect.width == 0) continue;
        platform::Color c = glyph.hasColor ? glyph.color : base;
        // A glyph with its own colour still fades with the label, so base.a is multiplied in.
        // Without one, c is already base and the factor is 1, or the alpha would count twice: 0.5
        // would become 0.25.
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * (glyph.hasColor ? base.a : 1.0f) * alpha};
        // Whole pixels, so each glyph lands texel for texel and stays crisp.
        const float x0 = std::round(left + glyph.x) + entry.metrics.left;
        const float y1 = std::round(top - glyph.y) + entry.metrics.top;
        const float x1 = x0 + entry.metrics.width;
        const float y0 = y1 - entry.metrics.height;
        const float u0 = static_cast<float>(entry.rect.x) / size;
        const float u1 = static_cast<float>(entry.rect.x + entry.rect.width) / size;
        const float v0 = static_cast<float>(entry.rect.y) / size;  // the bitmap's top row
        const float v1 = static_cast<float>(entry.rect.y + entry.rect.height) / size;
        Triangle({platform::Vector2{x0, y0}, {x1, y0}, {x1, y1}},
                 {platform::Vector2{u0, v1}, {u1, v1}, {u1, v0}}, c, 1.0f);
        Triangle({platform::Vector2{x0, y0}, {x1, y1}, {x0, y1}},
                 {platform::Vector2{u0, v1}, {u1, v0}, {u0, v0}}, c, 1.0f);
        ++stats.glyphs;
    }
}

UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() { Shutdown(); }

// Drops any earlier state first and installs the new one only at the end, so after a failure
// Record and Submit do nothing. A font that does not load is no failure: it is logged, its error
// is kept for FontError, and images are still drawn.
bool UiRenderer::Init(std::string& error, const UiSettings& settings) {
    Shutdown();
    auto state = std::make_unique<State>();
    state->program = LinkProgram("UI", kUiVertexShader, kUiFragmentShader, error);
    if (!state->program) return false;
    state->uScreen = glGetUniformLocation(state->program, "uScreen");
    glUseProgram(state->program);
    glUniform1i(glGetUniformLocation(state->program, "uSprites"), 0);
    glUniform1i(glGetUniformLocation(state->program, "uGlyphs"), 1);
    glUseProgram(0);

    glGenVertexArrays(1, &state->vertexArray);
    glGenBuffers(1, &state->vertexBuffer);
    glBindVertexArray(state->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, state->vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    // Each attribute pointer records the buffer bound at the time, so the buffer has to be bound
    // before these calls. Submit then needs only the vertex array to draw.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, mode)));
    glBindVertexArray(0);

    state->spriteTexture = MakeTexture(GL_RGBA8, GL_RGBA, kSpriteAtlasSize);
    state->glyphTexture = MakeTexture(GL_R8, GL_RED, kGlyphAtlasSize);
    // The zeros go in before the white block, which they would erase. The glyph texture needs no
    // clearing: its atlas starts fully dirty, so the first Upload fills all of it.
    state->ClearSpriteTexture();
    state->PlaceWhite();
    state->vertices.reserve(6 * 1024);

    if (!state->font.Load(settings.fontFile, settings.boldFontFile, state->fontError)) {
        platform::Console::LogError("UI: " + state->fontError + "; labels are not drawn");
    } else {
        platform::SetFontMetrics(&state->font);
    }
    state_ = std::move(state);
    return true;
}

void UiRenderer::Shutdown() {
    if (!state_) return;
    // Only this renderer's own font is withdrawn; metrics installed by something else since then
    // stay. It has to come before the reset, which frees the font.
    if (&platform::CurrentFontMetrics() == &state_->font) platform::SetFontMetrics(nullptr);
    glDeleteProgram(state_->program);
    glDeleteVertexArrays(1, &state_->vertexArray);
    glDeleteBuffers(1, &state_->vertexBuffer);
    glDeleteTextures(1, &state_->spriteTexture);
    glDeleteTextures(1, &state_->glyphTexture);
    state_.reset();
}

// The reference points into the State, so it lasts until the next Shutdown or Init.
const std::string& UiRenderer::FontError() const {
    static const std::string kNone;
    return state_ ? state_->fontError : kNone;
}

// Builds the frame's vertices without drawing them. The screen size is set before the layout, and
// the layout runs before the walk, because DrawImage and DrawLabel read the rects of the laid-out
// elements.
void UiRenderer::Record(int width, int height) {
    if (!state_) return;
    State& s = *state_;
    s.vertices.clear();
    s.stats = {};
    if (platform::Screen::Width() != width || platform::Screen::Height() != height)
        platform::Screen::SetSize(width, height);
    for (platform::Canvas* canvas : platform::Canvases())
        if (canvas->IsActiveAndEnabled()) canvas->UpdateLayout();
    platform::WalkUi([&s](platform::SceneObject& object, const platform::UiGroupState& group) {
        if (group.alpha <= 0.0f) return;
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            platform::Component& component = object.GetComponentAt(i);
            if (!component.Enabled()) continue;
            if (auto* image = platform::ComponentAs<const platform::UiImage>(&component)) {
                s.DrawImage(*image, group);
            } else if (auto* label = platform::ComponentAs<const platform::TextLabel>(&component)) {
                s.DrawLabel(*label, group);
            }
        }
    });
}

// Draws what the last Record built. It should get the size Record got, since the vertices are in
// those pixels and the shader divides by this size.
UiFrameStats UiRenderer::Submit(int width, int height) {
    if (!state_) return {};
    State& s = *state_;
    // A copy, so the draw call counted below does not pile up in the recorded stats if Submit runs
    // twice.
    UiFrameStats stats = s.stats;
    glActiveTexture(GL_TEXTURE0);
    // The sprite atlas has a sink and is never dirty, so this returns at once; its texels went to
    // the texture during Record.
    Upload(s.spriteAtlas, s.spriteTexture, GL_RGBA);
    glActiveTexture(GL_TEXTURE1);
    Upload(s.glyphAtlas, s.glyphTexture, GL_RED);
    if (!s.vertices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
        const size_t bytes = s.vertices.size() * sizeof(UiVertex);
        // 2000 vertices are 72,000 bytes and get 108,000, so a slightly busier frame needs no new
        // allocation. Small frames get at least 64 KB.
        if (bytes > s.vertexCapacity) {
            s.vertexCapacity = std::max<size_t>(bytes * 3 / 2, 64 * 1024);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertexCapacity), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.vertices.data());

        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Colour blends as usual, but the source alpha goes in at full weight: 0.5 over an opaque
        // 1 gives 0.5 + 0.5 * 1 = 1. Weighting it by itself would give 0.25 + 0.5 = 0.75 and leave
        // the target partly transparent.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(s.program);
        glUniform2f(s.uScreen, static_cast<float>(width), static_cast<float>(height));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.spriteTexture);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, s.glyphTexture);
        glBindVertexArray(s.vertexArray);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.vertices.size()));
        glBindVertexArray(0);
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        ++stats.drawCalls;
    }
    lastStats_ = stats;
    return stats;
}

}  // namespace backends::render
